// The selection reactions: shown and hidden objects, hidden colliders, the highlight, relayed
// messages, the view-mode mark, and their order before the camera move.
#include <string>
#include <vector>

#include "camera/motion/MCTSelectMoveTo.h"
#include "camera/selection/actions/MCAMoveToTransformTest.h"
#include "camera/selection/reactions/MCTHighlightOnSelect.h"
#include "camera/selection/reactions/MCTSelectActivate.h"
#include "camera/selection/reactions/MCTSelectHideCollider.h"
#include "camera/selection/reactions/MCTSelectRelay.h"
#include "camera/selection/reactions/MCTViewModeCallback.h"
#include "engine/core/Engine.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "lessons/setups/view/SSViewMode.h"
#include "objects/materials/MOHighlight.h"
#include "objects/materials/MOHighlightMesh.h"
#include "panels/menus/ContextMenuManager.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

using Lines = std::vector<std::string>;

// Writes "<object> <message>" into a shared list for each message it receives, and for "Probe"
// also what the earlier reactions left.
class ReactionLog : public eng::Behaviour {
    TOMO_COMPONENT(ReactionLog)
    Lines* out = nullptr;
    // Evaluated when the message arrives, not when it is set, so its text describes the scene at
    // that point of the selection.
    std::function<std::string()> probe;
    void Say(const std::string& m) {
        if (out) out->push_back(gameObject()->name + " " + m);
    }
    // These carry no logic of their own; a relay calls them by name, which is why they are
    // registered below.
    void Ping() { Say("Ping"); }
    void Pong() { Say("Pong"); }
    void Probe() { Say("Probe " + (probe ? probe() : std::string())); }
};

// A reaction of any priority that writes its priority when it runs.
class PriorityLog : public MCTargetBehaviour {
    TOMO_COMPONENT(PriorityLog)
    Lines* out = nullptr;
    // A field rather than a constant, so that several of these on one object can each take a
    // different place in the order.
    int priority = 5;
    int Priority() override { return priority; }
    void Selected(MCam*) override {
        if (out) out->push_back("priority " + std::to_string(priority));
    }
};

// Registering the methods makes them reachable by their names as strings, which is how the relay
// and SendMessage address them.
TOMO_REGISTER(ReactionLog, eng::Behaviour, methods(Ping, Pong, Probe))
TOMO_REGISTER(PriorityLog, MCTargetBehaviour)

namespace {

// Every log made here writes into the one list, so a test can compare the order of messages across
// different objects.
class Reactions : public CameraTest {
protected:
    eng::SceneObject* Child(const char* name, eng::SceneObject* parent) { return eng::SceneObject::Create(name, parent); }
    // A new log has no list and stays silent, so tests add logs through this helper to have them
    // connected.
    ReactionLog* Log(eng::SceneObject* o) {
        auto* l = o->AddComponent<ReactionLog>();
        l->out = &heard;
        return l;
    }
    Lines heard;
};

// --- shown and hidden objects -----------------------------------------------------------------

TEST_F(Reactions, SelectionShowsTheFirstListAndHidesTheSecondUnselectionReverses) {
    eng::SceneObject* planet = Target("Planet");
    eng::SceneObject* label = Target("Label");
    eng::SceneObject* orbit = Target("Orbit");
    eng::SceneObject* both = Target("Both");
    // Hidden beforehand, so that showing it on selection is a visible change.
    label->SetActive(false);
    auto* a = planet->AddComponent<MCTSelectActivate>();
    // The null entry stands for a list slot left unfilled and has to be skipped without disturbing
    // the others.
    a->toActivate = {label, both, nullptr};
    a->toDeactivate = {orbit, both};
    cam->Select(planet);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(orbit->activeSelf());
    EXPECT_FALSE(both->activeSelf());  // activated, then deactivated
    cam->UnSelect();
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(orbit->activeSelf());
    EXPECT_TRUE(both->activeSelf());  // deactivated, then activated
}

// --- hidden colliders -------------------------------------------------------------------------

TEST_F(Reactions, TheNamedColliderIsTheOnlyOneHidden) {
    eng::SceneObject* planet = Target("Planet");
    // The object stays inactive while it is put together, so the reaction wakes with its fields
    // already filled in.
    planet->SetActive(false);
    auto* own = planet->AddComponent<eng::SphereCollider>();
    auto* ring = Child("Ring", planet)->AddComponent<eng::BoxCollider>();
    auto* hide = planet->AddComponent<MCTSelectHideCollider>();
    hide->colliderToHide = ring;
    // The same collider is named in both places. The list must still hold it once after the start,
    // and the planet's own collider must not be gathered into it.
    hide->colliders = {ring};
    planet->SetActive(true);
    Frames(1);
    ASSERT_EQ(hide->colliders.size(), 1u);
    cam->Select(planet);
    EXPECT_FALSE(ring->enabled());
    EXPECT_TRUE(own->enabled());
    cam->UnSelect();
    EXPECT_TRUE(ring->enabled());
}

// No frame passes between adding the reaction and selecting, so the colliders have to be gathered
// by the selection itself if the start has not done so.
TEST_F(Reactions, WithNothingSetEveryColliderUnderTheObjectIsHiddenEvenBeforeStart) {
    eng::SceneObject* planet = Target("Planet");
    auto* own = planet->AddComponent<eng::SphereCollider>();
    eng::SceneObject* moon = Child("Moon", planet);
    auto* moonCollider = moon->AddComponent<eng::SphereCollider>();
    // An inactive child still counts: its collider is the second of the two found.
    moon->SetActive(false);
    // Stands outside the planet's hierarchy and shows that the search does not go beyond it.
    auto* other = Target("Other")->AddComponent<eng::SphereCollider>();
    auto* hide = planet->AddComponent<MCTSelectHideCollider>();
    cam->Select(planet);  // in the frame the reaction was added
    EXPECT_EQ(hide->colliders.size(), 2u);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(moonCollider->enabled());
    EXPECT_TRUE(other->enabled());
    cam->UnSelect();
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(moonCollider->enabled());
}

// With nothing to gather the list stays empty, and both selecting and unselecting have to get
// through that.
TEST_F(Reactions, AnObjectWithoutCollidersHasNothingToHide) {
    eng::SceneObject* planet = Target("Planet");
    auto* hide = planet->AddComponent<MCTSelectHideCollider>();
    Frames(1);
    cam->Select(planet);
    cam->UnSelect();
    EXPECT_TRUE(hide->colliders.empty());
}

// --- the highlight ----------------------------------------------------------------------------

TEST_F(Reactions, TheMeshHighlighterIsPreferredAndShowsTheColourWhileSelected) {
    eng::SceneObject* planet = Target("Planet");
    // Inactive until both highlighters are present, so the reaction has a real choice when it
    // looks for one. The overlay is added first, so simply taking the first one added would fail
    // the check.
    planet->SetActive(false);
    auto* overlay = planet->AddComponent<MOHighlight>();
    auto* mesh = planet->AddComponent<MOHighlightMesh>();
    auto* h = planet->AddComponent<MCTHighlightOnSelect>();
    h->targetColour = eng::Color::red;
    planet->SetActive(true);
    Frames(1);
    EXPECT_EQ(h->highlight.get(), mesh);
    cam->Select(planet);
    EXPECT_TRUE(mesh->isHighlighted());
    EXPECT_EQ(mesh->highlightColor, eng::Color::red);
    EXPECT_FALSE(overlay->isHighlighted());
    cam->UnSelect();
    EXPECT_FALSE(mesh->isHighlighted());
}

// The reaction keeps its default colour, blue, which is the colour the object already shows.
// Selecting must leave that highlight on rather than switch it off.
TEST_F(Reactions, AnObjectAlreadyHighlightedInTheColourStaysHighlighted) {
    eng::SceneObject* planet = Target("Planet");
    auto* overlay = planet->AddComponent<MOHighlight>();
    planet->AddComponent<MCTHighlightOnSelect>();
    Frames(1);
    overlay->Highlight(eng::Color::blue);  // by the user, through the object's menu
    cam->Select(planet);
    EXPECT_TRUE(overlay->isHighlighted());
    EXPECT_EQ(overlay->highlightColor, eng::Color::blue);
}

// Without a mesh highlighter the reaction falls back to the overlay, and with no colour set it
// uses blue.
TEST_F(Reactions, TheOverlayHighlighterServesWhenThereIsNoMeshOne) {
    eng::SceneObject* planet = Target("Planet");
    auto* overlay = planet->AddComponent<MOHighlight>();
    auto* h = planet->AddComponent<MCTHighlightOnSelect>();
    Frames(1);
    EXPECT_EQ(h->highlight.get(), overlay);
    cam->Select(planet);
    EXPECT_TRUE(overlay->isHighlighted());
    EXPECT_EQ(overlay->highlightColor, eng::Color::blue);
}

TEST_F(Reactions, WithoutAHighlighterTheReactionRemovesItself) {
    eng::SceneObject* planet = Target("Planet");
    planet->AddComponent<MCTHighlightOnSelect>();
    Frames(2);
    EXPECT_EQ(planet->GetComponent<MCTHighlightOnSelect>(), nullptr);
    // Selecting must still work once the reaction has gone from the object.
    cam->Select(planet);
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
}

// --- relayed messages -------------------------------------------------------------------------

TEST_F(Reactions, ABroadcastWithoutObjectReachesTheRelayAndAllItsChildren) {
    eng::SceneObject* planet = Target("Planet");
    eng::SceneObject* moon = Child("Moon", planet);
    eng::SceneObject* crater = Child("Crater", moon);
    eng::SceneObject* other = Target("Other");
    // The unrelated object gets a log too, so a broadcast that strayed outside the planet's
    // hierarchy would show up in the list.
    for (auto* o : {planet, moon, crater, other}) Log(o);
    auto* relay = planet->AddComponent<MCTSelectRelay>();
    // A message without an object goes to the relay's own object. The flag true passes it on to
    // all descendants, parent before child; false keeps it to the one object, so Other alone hears
    // Pong.
    relay->onSelect = {ObjectMessage{{}, "Ping", true}, ObjectMessage{other, "Pong", false}};
    // Pong stops at Moon, so Crater stays silent. No component has a method called Nobody, and
    // that message passes without any effect.
    relay->onUnselect = {ObjectMessage{moon, "Pong", false}, ObjectMessage{{}, "Nobody", false}};
    cam->Select(planet);
    EXPECT_EQ(heard, (Lines{"Planet Ping", "Moon Ping", "Crater Ping", "Other Pong"}));
    heard.clear();
    cam->UnSelect();
    EXPECT_EQ(heard, (Lines{"Moon Pong"}));
}

// A destroyed object must not be taken for one that was never set. An unset object means the
// relay's own, so the planet, which has a log, would then hear the Ping.
TEST_F(Reactions, AMessageToAnObjectThatIsGoneIsDropped) {
    eng::SceneObject* planet = Target("Planet");
    eng::SceneObject* gone = Target("Gone");
    Log(planet);
    auto* relay = planet->AddComponent<MCTSelectRelay>();
    relay->onSelect = {ObjectMessage{gone, "Ping", false}, ObjectMessage{{}, "", false}};
    eng::DestroyImmediate(gone);
    cam->Select(planet);
    EXPECT_TRUE(heard.empty());
}

// The text is the object's name, the message in brackets and the flag with a capital letter. An
// object that is not set reads as [null].
TEST_F(Reactions, AMessageReadsAsObjectMessageAndFlag) {
    eng::SceneObject* moon = Target("Moon");
    EXPECT_EQ((ObjectMessage{moon, "Ping", true}).ToString(), "Moon [Ping] True");
    EXPECT_EQ((ObjectMessage{{}, "Pong", false}).ToString(), "[null] [Pong] False");
}

// --- the view-mode mark -----------------------------------------------------------------------

TEST_F(Reactions, SelectionMarksTheModeThatSelectsTheObject) {
    // The set-up read as from a scene: its menu is made with its two modes, then shown with no
    // mode entered, so only the selection marks a button.
    eng::Json j = eng::Json::parse(R"({"name": "Modes", "components": [{"type": "SSViewMode",
        "startingMode": -1, "views": [{"ToSelect": {"ref": "A"}}, {"ToSelect": {"ref": "B"}}]}],
        "children": [{"name": "A"}, {"name": "B"}]})");
    // The references to A and B in the views are resolved while the template is built, so both
    // children are already linked to their modes here.
    eng::SceneObject* holder = eng::Instantiate(eng::Template{"Modes.tpl.json", j});
    auto* modes = holder->GetComponent<SSViewMode>();
    eng::SceneObject* a = holder->FindDescendant("A");
    eng::SceneObject* b = holder->FindDescendant("B");
    b->AddComponent<MCTViewModeCallback>()->targetViewMode = modes;
    a->AddComponent<MCTViewModeCallback>();  // no set-up: nothing to mark
    // Entering the step shows the menu, so it has to come before the selections whose marks are
    // read from it.
    modes->EnterStep();
    // Asks the menu again on each call, so the same expression serves both selections.
    auto marked = [&] { return ContextMenuManager::Existing()->MarkedButton("Modes"); };
    cam->Select(a);
    EXPECT_EQ(marked(), "");
    // B belongs to the second view. Views count from 0, so its button is vm1.
    cam->Select(b);
    EXPECT_EQ(marked(), "vm1");
}

// --- order ------------------------------------------------------------------------------------

TEST_F(Reactions, ReactionsRunInPriorityOrderBeforeTheCameraMove) {
    eng::SceneObject* planet = Target("Planet");
    eng::SceneObject* label = Target("Label");
    label->SetActive(false);
    eng::SceneObject* anchor = Target("Anchor", {0, 2, -5});
    // Added in the reverse of the order they run in.
    auto* move = planet->AddComponent<MCTSelectMoveTo>();
    move->targetTransform = anchor->transform();
    // One log on each side of the built-in reactions, so the list shows where the relay's message
    // falls among them.
    for (int p : {5, 4, 1, 0}) {
        auto* l = planet->AddComponent<PriorityLog>();
        l->priority = p;
        l->out = &heard;
    }
    // The probe reports from the middle of the selection: the label must already be shown by then,
    // while the camera must not yet have reached the anchor.
    planet->AddComponent<MCTSelectRelay>()->onSelect = {ObjectMessage{{}, "Probe", false}};
    planet->AddComponent<MCTSelectActivate>()->toActivate = {label};
    Log(planet)->probe = [&] {
        // The camera counts as moved once it stands on the anchor, within a thousandth of a unit.
        return std::string(label->activeSelf() ? "label shown" : "label hidden") +
               (Distance(anchor->transform()->position()) < 1e-3f ? ", camera moved" : ", camera still");
    };
    cam->Select(planet);
    EXPECT_EQ(heard, (Lines{"priority 0", "priority 1", "priority 4", "Planet Probe label shown, camera still",
                            "priority 5"}));
    // Read straight after the selection without a frame in between, so the move is complete when
    // Select returns.
    ExpectNear(camT()->position(), anchor->transform()->position());
}

// The limit is exclusive: with 5, the reactions of priority 0 and 4 run and the one of exactly 5
// does not. The zoom tests use the same argument to select without moving the camera.
TEST_F(Reactions, AReactionBelowTheLimitIsTheOnlyOneRun) {
    eng::SceneObject* planet = Target("Planet");
    for (int p : {0, 4, 5}) {
        auto* l = planet->AddComponent<PriorityLog>();
        l->priority = p;
        l->out = &heard;
    }
    cam->Select(planet, 5);
    EXPECT_EQ(heard, (Lines{"priority 0", "priority 4"}));
}

// --- select and move on a click ---------------------------------------------------------------

TEST_F(Reactions, ASingleClickSelectsTheObjectAndMovesTheNamedCamera) {
    eng::SceneObject* planet = Target("Planet");
    eng::SceneObject* anchor = Target("Anchor", {3, 1, -4});
    auto* click = planet->AddComponent<MCAMoveToTransformTest>();
    click->targetTransform = anchor->transform();
    // No camera goes by this name, so the click must not select anything.
    click->targetCam = "nowhere";
    planet->SendMessage("SingleClick", eng::Vector2{1, 1});
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
    click->targetCam = "";
    // The message is handled within the call, so both the selection and the camera position can be
    // checked without running a frame.
    planet->SendMessage("SingleClick", eng::Vector2{1, 1});
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
    ExpectNear(camT()->position(), {3, 1, -4});
}

}  // namespace
}  // namespace tomo::test
