// The step set-up authoring commands on small scenes read without running (as `tomo steps` does).
#include <gtest/gtest.h>

#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/scenes/SceneFiles.h"
#include "engine/core/scenes/SceneLoader.h"
#include "lessons/StepSetupManager.h"
#include "lessons/authoring/StepAuthoring.h"
#include "lessons/setups/state/activation/SSActivateGOs.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Tests call Scene before Steps or Holders, since both read through the manager pointer that Scene
// fills in.
class StepAuthoringTest : public eng::test::EngineTest {
protected:
    // Builds the scene's roots from a JSON text.
    void Scene(const std::string& text) {
        std::vector<eng::LoadError> errors;
        trees = eng::scenefiles::BuildRoots(eng::Json::parse(text), "test", errors);
        // A load error fails the test without stopping it, so the whole list of errors is printed
        // before the manager is looked up.
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        // Assigning the new trees frees the old ones, so the raw pointers kept from an earlier
        // call have to go before the new roots are added.
        scene.roots.clear();
        for (auto& t : trees) scene.roots.push_back(t.get());
        manager = scene.Manager();
        // ASSERT_NE returns from the function it stands in, which is why this helper has to return
        // void.
        ASSERT_NE(manager, nullptr);
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (auto& e : manager->sceneSetup) out.push_back(e.stepID);
        return out;
    }
    std::vector<std::string> Holders(size_t entry) const {
        std::vector<std::string> out;
        // An empty reference is written out rather than skipped, so the positions in the result
        // match those in setupObjs.
        for (auto& h : manager->sceneSetup[entry].setupObjs) out.push_back(h.get() ? h->name : "(missing)");
        return out;
    }
    // Owns the objects that scene and manager point into. Members are destroyed in reverse order,
    // so declaring it first keeps the objects alive until scene is gone.
    std::vector<std::unique_ptr<eng::SceneObject>> trees;
    AuthoringScene scene;
    StepSetupManager* manager = nullptr;
};

// A lesson hook whose records name two selectables (one with a default camera set-up), and a
// manager with entries for two of the three steps.
const char* kLab = R"({"objects": [
  {"name": "Planets", "transform": {"localPosition": [5, 0, 0]}, "children": [
    {"name": "Mars", "components": [{"type": "SelectableObject"},
      {"type": "MCTGDefault", "cameraPosition": {"ref": "Planets/Mars/Anchor", "component": "Transform"},
       "center": {"ref": "Planets/Mars/Centre", "component": "Transform"}}],
     "children": [{"name": "Anchor"}, {"name": "Centre"}]},
    {"name": "Venus", "components": [{"type": "SelectableObject"}]}]},
  {"name": "UniqueLessonManager", "components": [{"type": "DefaultUniqueImplementation", "stepsSetup": [
    {"stepID": "mars", "toSelect": {"ref": "Planets/Mars"}},
    {"stepID": "venus", "toSelect": {"ref": "Planets/Venus"}},
    {"stepID": "intro"}]}]},
  {"name": "StepSetupManager", "transform": {"localPosition": [0, 2, 0]},
   "components": [{"type": "StepSetupManager", "sceneSetup": [{"stepID": "mars"}, {"stepID": "venus"}]}]}
]})";

// Existing entries keep their places and the missing steps are appended in track order. Here mars
// and venus are already there, so intro and outro follow them, and the second "intro" in the track
// adds nothing.
TEST_F(StepAuthoringTest, FillAddsTheTrackStepsThatHaveNoEntryInTrackOrderOnce) {
    Scene(kLab);
    auto changes = StepAuthoring::FillSteps(*manager, {"intro", "venus", "mars", "outro", "intro"});
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"added entry intro", "added entry outro"}));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"mars", "venus", "intro", "outro"}));
    // Filling adds the bare entry; its holder is made by MakeObjects.
    EXPECT_TRUE(manager->sceneSetup[2].setupObjs.empty());
    // A step that has an entry by now gives no change, so the command can be run again.
    EXPECT_TRUE(StepAuthoring::FillSteps(*manager, {"intro"}).empty());
}

TEST_F(StepAuthoringTest, MakeGivesEachEntryAHolderAimedAtTheHookSelectable) {
    Scene(kLab);
    // Gives the manager a third entry, whose lesson hook record names nothing to select. It covers
    // the case of a holder without a camera set-up.
    StepAuthoring::FillSteps(*manager, {"intro"});
    auto changes = StepAuthoring::MakeObjects(*manager, scene);
    // The lines are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(changes.lines.size(), 3u);
    EXPECT_EQ(changes.lines[0], "made holder mars (SSActivateGOs, SSSetCameraTarget on Mars)");
    EXPECT_EQ(changes.lines[2], "made holder intro (SSActivateGOs)");
    eng::SceneObject* holder = manager->sceneSetup[0].setupObjs.at(0).get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "mars");
    EXPECT_EQ(holder->parent(), manager->gameObject());
    // The manager stands at (0, 2, 0), so a holder that stays at the world origin has the local
    // position (0, -2, 0) under it.
    EXPECT_EQ(holder->transform()->position(), eng::Vector3(0, 0, 0));  // its world placement kept
    eng::SceneObject* mars = scene.Find("Mars");
    auto* activate = holder->GetComponent<SSActivateGOs>();
    ASSERT_EQ(activate->objectsToActivate.size(), 1u);
    EXPECT_EQ(activate->objectsToActivate[0].get(), mars);
    auto* camera = holder->GetComponent<SSSetCameraTarget>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.get(), mars);
    // Both points come from the MCTGDefault on Mars. It names each by its Transform; the set-up
    // keeps Anchor as a Transform but Centre as the object itself.
    EXPECT_EQ(camera->snapTo.get(), mars->FindChild("Anchor")->transform());
    EXPECT_EQ(camera->centre.get(), mars->FindChild("Centre"));
    auto* venus = manager->sceneSetup[1].setupObjs.at(0)->GetComponent<SSSetCameraTarget>();
    ASSERT_NE(venus, nullptr);
    EXPECT_EQ(venus->snapTo.get(), nullptr);  // no default camera set-up there
    // With no selectable in the hook record there is nothing to aim at, so the camera set-up is
    // left out altogether rather than added with an empty target.
    EXPECT_EQ(manager->sceneSetup[2].setupObjs.at(0)->GetComponent<SSSetCameraTarget>(), nullptr);
}

TEST_F(StepAuthoringTest, MakeWithoutALessonHookMakesPlainHolders) {
    Scene(R"({"objects": [{"name": "StepSetupManager", "components": [
      {"type": "StepSetupManager", "sceneSetup": [{"stepID": "a"}]}]}]})");
    auto changes = StepAuthoring::MakeObjects(*manager, scene);
    EXPECT_EQ(changes.lines, std::vector<std::string>{"made holder a (SSActivateGOs)"});
    // The activation set-up is added even when there is nothing to put in it.
    EXPECT_TRUE(manager->sceneSetup[0].setupObjs[0]->GetComponent<SSActivateGOs>()->objectsToActivate.empty());
}

// The entries cover a sound list, a null holder between two others, a camera set-up without a
// target in first place, two aimed cameras before plain holders, and a lone camera. Show and Aimed
// are shared by several entries, so editing one entry's list must not disturb the others.
const char* kHolders = R"({"objects": [
  {"name": "Target"},
  {"name": "StepSetupManager", "components": [{"type": "StepSetupManager", "sceneSetup": [
    {"stepID": "fine", "setupObjs": [{"ref": "StepSetupManager/Show"}, {"ref": "StepSetupManager/Aimed"}]},
    {"stepID": "gone", "setupObjs": [{"ref": "StepSetupManager/Show"}, null, {"ref": "StepSetupManager/Empty"}]},
    {"stepID": "empty", "setupObjs": [{"ref": "StepSetupManager/Empty2"}, {"ref": "StepSetupManager/Show"}]},
    {"stepID": "order", "setupObjs": [{"ref": "StepSetupManager/Aimed"}, {"ref": "StepSetupManager/Aimed2"},
                                      {"ref": "StepSetupManager/Show"}, {"ref": "StepSetupManager/Show2"}]},
    {"stepID": "single", "setupObjs": [{"ref": "StepSetupManager/Aimed"}]}]}],
   "children": [
    {"name": "Show", "components": [{"type": "SSActivateGOs"}]},
    {"name": "Show2", "components": [{"type": "SSActivateGOs"}]},
    {"name": "Aimed", "components": [{"type": "SSSetCameraTarget", "target": {"ref": "Target"}}]},
    {"name": "Aimed2", "components": [{"type": "SSSetCameraTarget", "target": {"ref": "Target"}}]},
    {"name": "Empty", "components": [{"type": "SSSetCameraTarget"}]},
    {"name": "Empty2", "components": [{"type": "SSSetCameraTarget"}]}]}
]})";

// An entry's holders are looked at in order and the first bad one decides. "gone" passes Show and
// ends at the null; "empty" ends at Empty2, whose camera set-up has no target, and that holder is
// destroyed with the entry. Show has no camera set-up and does not count against an entry.
TEST_F(StepAuthoringTest, PurgeDropsEntriesWithMissingHoldersOrCameraSetUpsAimedAtNothing) {
    Scene(kHolders);
    auto changes = StepAuthoring::PurgeEmptyCameraTarget(*manager);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"fine", "order", "single"}));
    ASSERT_EQ(changes.lines.size(), 2u);
    EXPECT_EQ(changes.lines[0], "purged entry gone: a missing holder");
    EXPECT_EQ(changes.lines[1], "purged entry empty: holder Empty2 aims at nothing (destroyed)");
    // The missing holder stopped the scan of "gone": its "Empty" holder was not reached.
    EXPECT_NE(manager->gameObject()->FindChild("Empty"), nullptr);
    EXPECT_EQ(manager->gameObject()->FindChild("Empty2"), nullptr);
}

// The last camera set-up of an entry changes places with the last holder; the rest are not
// shifted. "order" starts as Aimed, Aimed2, Show, Show2, so Aimed2 and Show2 swap and Show now
// comes after Show2. Aimed stays in front, and that is what the warning is about.
TEST_F(StepAuthoringTest, OrderMovesTheLastCameraSetUpLastAndWarnsOfTheOthers) {
    Scene(kHolders);
    auto changes = StepAuthoring::CheckCameraOrder(*manager);
    EXPECT_EQ(Holders(0), (std::vector<std::string>{"Show", "Aimed"}));  // the last one is left as it is
    // Empty2 is moved although it has no target: having the camera set-up is enough to be ordered.
    EXPECT_EQ(Holders(2), (std::vector<std::string>{"Show", "Empty2"}));  // swapped
    EXPECT_EQ(Holders(3), (std::vector<std::string>{"Aimed", "Show2", "Show", "Aimed2"}));
    EXPECT_EQ(Holders(4), std::vector<std::string>{"Aimed"});
    // The text is matched letter for letter, so it has to change together with the message the
    // command logs.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Warnning! Multiple Camera Targets on Aimed2"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    // Entries 2 and 3 give the swaps and entry 3 the warning. "gone" adds nothing, since its
    // camera set-up is already last, after the null.
    EXPECT_EQ(changes.lines.size(), 3u);  // two swaps and the warning
}

}  // namespace
}  // namespace tomo::test
