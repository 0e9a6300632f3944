#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/UniqueLessonManager.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/legacy/SelectableObject.h"
#include "objects/menus/MOMenuManager.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// An object menu that counts the camera's calls instead of showing a holder.
class LegacyCountingMenus : public MOMenuManager {
    TOMO_COMPONENT(LegacyCountingMenus)
    int selected = 0;
    int unselected = 0;
    // Doesn't call the base class, so no menu holder is needed. The counts are never reset, and
    // the tests compare running totals.
    void Selected(MCam*) override { ++selected; }
    void Unselected(MCam*) override { ++unselected; }
};

TOMO_REGISTER(LegacyCountingMenus, MOMenuManager)

namespace {

// One camera controller at (0, 0, -10) and a target with a counting menu, already selected.
class LegacyCameraTarget : public eng::test::EngineTest {
protected:
    // Builds the scene and runs one frame before the test body starts. The selection is left
    // empty: a test that needs a selected target calls Select on the camera itself, which already
    // adds one to the menu's count.
    LegacyCameraTarget() {
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>();
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<MCam>();
        cam->delayRestore = false;
        target = eng::SceneObject::Create("Pump");
        menus = target->AddComponent<LegacyCountingMenus>();
        setup = eng::SceneObject::Create("step-1")->AddComponent<SSSetCameraTarget>();
        setup->target = target;
        Frames(1);
    }

    MCam* cam = nullptr;
    eng::SceneObject* target = nullptr;
    LegacyCountingMenus* menus = nullptr;
    SSSetCameraTarget* setup = nullptr;
};

// With snapping off and the target already selected, EnterStep calls the menu directly and leaves
// the camera alone. The count goes from 1 to 2 with no unselect in between, which a pass through
// the camera's selection would have caused.
TEST_F(LegacyCameraTarget, AnAlreadySelectedTargetWithoutSnappingShowsItsMenuAgain) {
    cam->Select(target);
    ASSERT_EQ(menus->selected, 1);
    eng::Vector3 before = cam->camTransform()->position();
    setup->snapEvenIfAlreadySelected = false;
    setup->EnterStep();
    EXPECT_EQ(menus->selected, 2);
    EXPECT_EQ(menus->unselected, 0);  // the camera kept its target
    EXPECT_EQ(cam->GetSelectedTargetObject(), target);
    EXPECT_EQ(cam->camTransform()->position(), before);
    EXPECT_EQ(setup->centre.get(), nullptr);  // that branch fills in no centre
    // RefreshStep takes the same path as EnterStep here, so the menu is shown a third time.
    setup->RefreshStep();
    EXPECT_EQ(menus->selected, 3);
}

// The first entry finds nothing selected, so the camera is used even with snapping off: one
// select, no unselect. The second entry snaps, which adds one of each.
TEST_F(LegacyCameraTarget, SnappingOrANewTargetGoesThroughTheCamerasSelection) {
    setup->snapEvenIfAlreadySelected = false;
    setup->EnterStep();  // not selected yet: the camera selects it
    EXPECT_EQ(cam->GetSelectedTargetObject(), target);
    EXPECT_EQ(menus->selected, 1);
    EXPECT_EQ(setup->centre.get(), target);
    setup->snapEvenIfAlreadySelected = true;
    setup->EnterStep();  // selected, but snapping: unselect, then select again
    EXPECT_EQ(menus->unselected, 1);
    EXPECT_EQ(menus->selected, 2);
}

// The selected object has no menu to show again, and EnterStep has to cope with that. The other
// object's menu must not be called in its place.
TEST_F(LegacyCameraTarget, AnAlreadySelectedTargetWithoutMenuStaysAsItIs) {
    eng::SceneObject* plain = eng::SceneObject::Create("Plain");
    cam->Select(plain);
    setup->target = plain;
    setup->snapEvenIfAlreadySelected = false;
    setup->EnterStep();
    EXPECT_EQ(cam->GetSelectedTargetObject(), plain);
    EXPECT_EQ(menus->selected, 0);
}

// The older lesson records read from a scene's lesson hook, with their defaults.
using LegacyStepRecords = eng::test::EngineTest;

TEST_F(LegacyStepRecords, TheHookHoldsTheOlderStepRecordsAndItsDefaultSelectable) {
    // The first step fills in nearly every record and the second has only its id, so together they
    // show given values and defaults. References name an object and, where needed, one of its
    // components.
    const char* text = R"({"name": "Lesson", "children": [
      {"name": "Valve", "components": [{"type": "SelectableObject"}]},
      {"name": "UniqueLessonManager", "components": [{"type": "DefaultUniqueImplementation",
         "defaultSelect": {"ref": "Valve", "component": "SelectableObject"},
         "stepsSetup": [
           {"stepID": "open", "toSelect": {"ref": "Valve", "component": "SelectableObject"},
            "relevantObjects": [{"ref": "Valve"}], "specificHtmlControls": ["htmls/open"],
            "highlights": [{"selectable": {"ref": "Valve", "component": "SelectableObject"}, "color": [0, 1, 0, 1]}],
            "details": [{"turnOn": true}], "transparent": [{}, {"turnOn": true}],
            "animations": [{"setPlaying": true, "percentage": 0.25}],
            "hideAllOtherRelevantObjects": false},
           {"stepID": "close"}]}]}]})";
    eng::SceneObject* root = eng::Instantiate(eng::Template{"lesson.tpl.json", eng::Json::parse(text)});
    ASSERT_NE(root, nullptr);
    // The template's name would appear in an error about reading it, so it serves as the search
    // text.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "lesson.tpl.json"));
    UniqueLessonManager* hook = UniqueLessonManager::Instance();
    ASSERT_NE(hook, nullptr);
    auto* valve = root->FindChild("Valve")->GetComponent<SelectableObject>();
    EXPECT_EQ(hook->defaultSelect.get(), valve);
    ASSERT_EQ(hook->stepsSetup.size(), 2u);
    const StepSetup& open = hook->stepsSetup[0];
    EXPECT_EQ(open.stepID, "open");
    EXPECT_EQ(open.toSelect.get(), valve);
    // at(0) throws on an empty list and so fails the test cleanly, where [0] would read past the
    // end. Plain indexing is used only after a size check or an earlier at(0).
    EXPECT_EQ(open.relevantObjects.at(0).get(), valve->gameObject());
    EXPECT_EQ(open.specificHtmlControls, std::vector<std::string>{"htmls/open"});
    EXPECT_EQ(open.highlights.at(0).selectable.get(), valve);
    EXPECT_TRUE(open.details.at(0).turnOn);
    ASSERT_EQ(open.transparent.size(), 2u);
    // Comes from the empty record {}, which still takes a place in the list and has turnOn off by
    // default.
    EXPECT_FALSE(open.transparent[0].turnOn);
    EXPECT_FLOAT_EQ(open.animations.at(0).percentage, 0.25f);
    // No animator is named in the text, so the reference stays null while the other values are
    // still read.
    EXPECT_EQ(open.animations[0].animator.get(), nullptr);
    EXPECT_FALSE(open.hideAllOtherRelevantObjects);
    EXPECT_TRUE(open.unhighlightAllOtherHighlights);
    const StepSetup& close = hook->stepsSetup[1];
    // Hiding and unhighlighting the others are both on unless the text turns them off, as the
    // first step does for hiding only.
    EXPECT_TRUE(close.hideAllOtherRelevantObjects);
    EXPECT_TRUE(close.unhighlightAllOtherHighlights);
    EXPECT_EQ(close.toSelect.get(), nullptr);
    EXPECT_TRUE(close.highlights.empty());
}

}  // namespace
}  // namespace tomo::test
