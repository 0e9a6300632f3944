/*
 * Pins when components wake, start, update and go, and how objects are found, ordered and moved in
 * the tree. Most tests build objects from JSON, change them or run frames, then compare the
 * journal, a shared list of lines such as "p.Awake" that the probes write as their callbacks run.
 * As that list outlives a test, the fixture empties it first, and tests clear it again midway to
 * look at one step alone. The last tests check queries and casts by class.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// A probe whose description names Behaviour as its base, passing over Probe.
class ProbeDescribedPastItsBase : public Probe {
    TOMO_COMPONENT(ProbeDescribedPastItsBase)
};
// A probe class without a description of its own: its objects' type is Probe's.
class UndescribedProbe : public Probe {};

}  // namespace
TOMO_REGISTER(ProbeDescribedPastItsBase, Behaviour)
namespace {

class Lifecycle : public EngineTest {
protected:
    // The journal is shared by all tests here, so lines left by an earlier one would break the
    // exact comparisons.
    Lifecycle() { Journal().clear(); }
    // Active objects have already woken when this returns, so the journal may hold Awake and
    // OnEnable lines before any frame runs.
    SceneObject* Build(const char* json) {
        return Instantiate(Template{"test", Json::parse(json)});
    }
};

// Waking goes component by component, Awake directly followed by OnEnable, the parent's before the
// child's. The frame instead runs each phase over all the probes: every Start, then every Update,
// then every LateUpdate.
TEST_F(Lifecycle, ObjectsOfATreeWakeBeforeAnyStartAndStartBeforeUpdate) {
    Build(R"({"name": "A", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}],
              "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    EXPECT_EQ(Journal(), (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a1.Start", "a2.Start", "b.Start", "a1.Update", "a2.Update", "b.Update",
                                "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    SceneObject* o = Build(R"({"name": "A", "active": false, "components": [{"type": "Probe"}]})");
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    // Waking happens inside SetActive, not at the next frame; only Start waits for the frame.
    o->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(JournalOf("p.S"), (Lines{"p.Start"}));
    o->SetActive(false);
    o->SetActive(true);
    // Awake and Start run once; OnEnable and OnDisable on every change.
    EXPECT_EQ(JournalOf("p.A"), (Lines{"p.Awake"}));
    // "p.On" picks out both the enable and the disable lines, which shows their order as well as
    // their number.
    EXPECT_EQ(JournalOf("p.On"), (Lines{"p.OnEnable", "p.OnDisable", "p.OnEnable"}));
}

// Awake depends on the object being active, not on the behaviour being enabled; OnEnable, Start
// and the updates wait for the enabling.
TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    SceneObject* o = Build(R"({"name": "A", "components": [{"type": "Probe", "enabled": false}]})");
    Frames(2);
    EXPECT_EQ(Journal(), (Lines{"p.Awake"}));
    auto* p = o->GetComponent<Probe>();
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    // Start and the first Update fall in the same frame, so one frame after enabling gives exactly
    // one update.
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeCanBeConfiguredBeforeStart) {
    auto* o = SceneObject::Create("A");
    auto* p = o->AddComponent<Probe>();
    // AddComponent has already run Awake and OnEnable under the default label "p", so only the
    // lines from Start onwards carry the new one.
    p->label = "late";
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentStaysAsleep) {
    SceneObject* o = Build(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe"}]}]})");
    SceneObject* b = o->FindChild("B");
    o->SetActive(false);
    // Drops the lines of waking and of the parent's switch-off, leaving only what the child's own
    // changes cause.
    Journal().clear();
    // The child's own flag changes, but it is inactive in the hierarchy before and after, so no
    // callback may run. Its flag ends true, which lets the parent's return wake it with one
    // OnEnable.
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(b->activeInHierarchy());
    o->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"p.OnEnable"}));
}

// The flag systems read each frame follows its definition through every kind of change.
TEST_F(Lifecycle, ActiveAndEnabledIsEnabledOnAnActiveObjectThroughEveryChange) {
    SceneObject* root = Build(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe"}]},
                                                             {"name": "C", "active": false}]})");
    SceneObject* b = root->FindChild("B");
    SceneObject* c = root->FindChild("C");
    Probe* p = b->GetComponent<Probe>();
    // Stays null until the step that adds the second probe, and the check loop skips it until
    // then.
    Probe* late = nullptr;
    // The steps build on one another in this order, so a new one must fit the state the step
    // before it leaves. They mix the three things the flag depends on: the behaviour's own switch,
    // the object's or an ancestor's activity, and the parent.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"built", [] {}},
        {"disabled", [&] { p->SetEnabled(false); }},
        {"enabled", [&] { p->SetEnabled(true); }},
        {"parent off", [&] { root->SetActive(false); }},
        {"disabled while off", [&] { p->SetEnabled(false); }},
        {"parent on", [&] { root->SetActive(true); }},
        {"enabled again", [&] { p->SetEnabled(true); }},
        {"under an inactive parent", [&] { b->SetParent(c); }},
        {"added while inactive", [&] { late = b->AddComponent<Probe>(); }},
        {"that parent on", [&] { c->SetActive(true); }},
        {"object off", [&] { b->SetActive(false); }},
        {"back under the root", [&] { b->SetParent(root); }},
        {"object on", [&] { b->SetActive(true); }},
        {"destroy requested", [&] { Destroy(b); }},
    };
    for (auto& [what, step] : steps) {
        step();
        // The list is built anew after each step, so it picks up `late` as soon as it is set. The
        // last step only requests destruction and no frame follows, so the pointers are still
        // valid here.
        for (Probe* probe : {p, late}) {
            if (!probe) continue;
            // The right side works the answer out from its definition, to catch a stored flag that
            // some change failed to refresh.
            EXPECT_EQ(probe->isActiveAndEnabled(), probe->enabled() && b->activeInHierarchy()) << what;
        }
    }
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndRepeatSafe) {
    SceneObject* o = Build(R"({"name": "A", "components": [{"type": "Probe"}]})");
    // The references turn false once their targets are gone, so they can be tested after the
    // destruction, when the raw pointers no longer may be used.
    Ref<SceneObject> ref(o);
    Ref<Probe> probe(o->GetComponent<Probe>());
    Frames(1);
    Journal().clear();
    Destroy(o);
    // The second request must not bring a second OnDisable or OnDestroy.
    Destroy(o);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Destroyed at the end of that frame: it still updated once, and went once.
    EXPECT_EQ(Journal(), (Lines{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    Destroy(ref.get());  // null: nothing happens
}

// OnDestroy is paired with Awake: a component that was never woken has nothing to undo and gets
// neither OnDisable nor OnDestroy.
TEST_F(Lifecycle, NeverWokenObjectsGetNoOnDestroy) {
    SceneObject* o = Build(R"({"name": "A", "active": false, "components": [{"type": "Probe"}]})");
    DestroyImmediate(o);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = Build(R"({"name": "A", "components": [{"type": "Probe"}]})");
    Destroy(o->GetComponent<Probe>());
    // A Transform can't be removed on its own. The request is refused with an error, and the
    // object keeps it.
    Destroy(o->transform());
    Frames(1);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy the Transform of 'A'"));
}

// `a` is built first and so updates first. It destroys `b` while the updates are being walked, so
// `b` must be skipped in that same frame, and `a` must go on to update in both frames.
TEST_F(Lifecycle, ImmediateDestructionDuringUpdatesSkipsTheDeadBehaviour) {
    SceneObject* a = Build(R"({"name": "A", "components": [{"type": "Probe", "label": "a"}]})");
    SceneObject* b = Build(R"({"name": "B", "components": [{"type": "Probe", "label": "b"}]})");
    auto* pa = a->GetComponent<Probe>();
    pa->peer = b->GetComponent<Probe>();
    pa->destroyPeerOnUpdate = true;
    Frames(2);
    EXPECT_EQ(JournalOf("b.Update").size(), 0u);
    EXPECT_EQ(JournalOf("a.Update").size(), 2u);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacementWhenAsked) {
    auto* parent = SceneObject::Create("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = SceneObject::Create("C");
    child->transform()->SetLocalPosition({1, 0, 0});
    // With `true` the world place is kept and the local one is worked out: the parent is at 10
    // with scale 2, so (1 - 10) / 2 = -4.5.
    child->SetParent(parent, true);
    EXPECT_EQ(child->transform()->position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{-4.5f, 0, 0}));
    // With `false` the local place is kept instead, so -4.5 becomes the world position once there
    // is no parent.
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->transform()->position(), (Vector3{-4.5f, 0, 0}));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(Lifecycle, QueriesFindByNameTypeAndPath) {
    Build(R"({"name": "Root", "children": [
        {"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Probe", "label": "t"}]}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Title", "components": [{"type": "Probe", "label": "h"}]}]}]})");
    // Two objects are called "Title". `Find` passes over the one under the inactive "Hidden", even
    // when its full path is given.
    EXPECT_EQ(SceneObject::Find("Title")->Path(), "Root/Panel/Title");
    EXPECT_EQ(SceneObject::Find("Root/Hidden/Title"), nullptr);
    // Gives the hidden "Title" although the one under "Panel" stands earlier in the tree.
    EXPECT_EQ(SceneObject::FindIncludingInactive("Title", true)->Path(), "Root/Hidden/Title");
    // The probe under "Hidden" has no inactive flag of its own; it is left out because its parent
    // is inactive, and counted only when inactive ones are asked for.
    EXPECT_EQ(SceneObject::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Probe>(true).size(), 2u);
    SceneObject* root = SceneObject::Find("Root");
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->label, "t");
    EXPECT_EQ(root->FindChild("Hidden/Title")->GetComponentInParent<Probe>(true)->label, "h");
    EXPECT_EQ(root->FindChild("Hidden")->GetSiblingIndex(), 1);
    // Children keep an explicit order: "Hidden" goes from index 1 to 0, and "Panel" moves back.
    root->FindChild("Hidden")->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0)->name, "Hidden");
}

// Reads the active scene's roots in order, so one comparison checks both who is left and where.
std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (SceneObject* r : SceneManager::GetActiveScene().GetRootObjects()) names.push_back(r->name);
    return names;
}

TEST_F(Lifecycle, RootsKeepTheirOrderAndPlacesWhileMostOfThemAreDestroyed) {
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 8; ++i) roots.push_back(SceneObject::Create("r" + std::to_string(i)));
    // Five of the eight go, from the front and the middle, which leaves r1, r4, r7 at indices 0,
    // 1, 2. The vector still holds the dead pointers, so only entries 1, 4 and 7 may be used from
    // here on.
    for (int i : {0, 2, 3, 5, 6}) DestroyImmediate(roots[static_cast<size_t>(i)]);
    EXPECT_EQ(RootNames(), (Lines{"r1", "r4", "r7"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 3u);
    EXPECT_EQ(roots[4]->GetSiblingIndex(), 1);
    EXPECT_EQ(roots[7]->GetSiblingIndex(), 2);
    SceneObject* late = SceneObject::Create("late");
    // The order becomes r7, r1, r4, late; removing r1 then closes the gap and puts `late` at index
    // 2.
    roots[7]->SetAsFirstSibling();
    DestroyImmediate(roots[1]);
    EXPECT_EQ(RootNames(), (Lines{"r7", "r4", "late"}));
    EXPECT_EQ(late->GetSiblingIndex(), 2);
    // A root moved under another object and back again is found in its new place.
    roots[4]->SetParent(late);
    EXPECT_EQ(RootNames(), (Lines{"r7", "late"}));
    // A root that comes back joins at the end and does not regain its former place.
    roots[4]->SetParent(nullptr);
    EXPECT_EQ(RootNames(), (Lines{"r7", "late", "r4"}));
    // r4 was a child of `late` a moment ago. It must survive, having been moved out first.
    DestroyImmediate(late);
    DestroyImmediate(roots[7]);
    EXPECT_EQ(RootNames(), (Lines{"r4"}));
    EXPECT_EQ(roots[4]->GetSiblingIndex(), 0);
}

TEST_F(Lifecycle, TypeTestsOfTheEngineClassesFollowTheClassesOfEachComponent) {
    SceneObject* o = Build(R"({"name": "A", "components": [{"type": "Probe"}]})");
    Component* transform = o->transform();
    Component* probe = o->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(o->GetComponent<Transform>(), transform);
    EXPECT_EQ(o->GetComponent<Behaviour>(), probe);
    // The Transform counts as a component but not as a behaviour, hence two here and one below.
    EXPECT_EQ(o->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(o->GetComponents<Behaviour>().size(), 1u);
    EXPECT_EQ(ObjectCast<Behaviour>(transform), nullptr);
    EXPECT_EQ(ObjectCast<Transform>(probe), nullptr);
    // Passing the pointer as `Object*` hides its static class, so the cast has to decide by what
    // the object really is.
    EXPECT_EQ(ObjectCast<SceneObject>(static_cast<Object*>(probe)), nullptr);
    EXPECT_EQ(ObjectCast<SceneObject>(static_cast<Object*>(o)), o);
    EXPECT_EQ(ObjectCast<Component>(static_cast<Object*>(o)), nullptr);
    // An id that belongs to an object of the wrong class gives an empty reference, just as a
    // failed cast gives null.
    EXPECT_FALSE(Ref<Behaviour>::FromId(transform->id()));
    EXPECT_TRUE(Ref<Component>::FromId(probe->id()));
}

// The registered descriptions mislead in two ways: one names a base that skips Probe, and one
// class shares Probe's type. Queries must go by the C++ class all the same, and return components
// in the order they were added.
TEST_F(Lifecycle, ComponentQueriesFindInstancesOfTheClassWhateverTheDescriptionSays) {
    auto* o = SceneObject::Create("o");
    auto* undescribed = o->AddComponent<UndescribedProbe>();
    auto* pastBase = o->AddComponent<ProbeDescribedPastItsBase>();
    auto* plain = SceneObject::Create("p")->AddComponent<Probe>();
    for (int round = 0; round < 2; ++round) {  // the second round asks the kept answers
        EXPECT_EQ(o->GetComponents<Probe>(), (std::vector<Probe*>{undescribed, pastBase}));
        EXPECT_EQ(o->GetComponent<UndescribedProbe>(), undescribed);
        EXPECT_EQ(o->GetComponent<ProbeDescribedPastItsBase>(), pastBase);
        EXPECT_EQ(plain->GetComponent<ProbeDescribedPastItsBase>(), nullptr);
        // The plain probe has the same described type as an `UndescribedProbe`, so comparing types
        // alone would wrongly match here.
        EXPECT_EQ(plain->GetComponent<UndescribedProbe>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Probe>(), plain);
    }
}

}  // namespace
}  // namespace eng::test
