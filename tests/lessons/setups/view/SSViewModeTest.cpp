/*
 * Drives an SSViewMode built from JSON and checks what it does to its menu, its modes and the
 * camera. Modes() makes the holder, whose two modes each own a recording set-up, and lists it for
 * step a. A test then calls the step methods directly or goes through
 * StepSetupManager::SelectStep. Results are read from the recorded calls, the marked button and
 * the camera's selected target. TakeCalls() empties the record as it returns it, so tests call it
 * once after their preparation to drop the calls they don't check.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "lessons/setups/view/SSViewMode.h"
#include "panels/menus/ContextMenuManager.h"
#include "tests/lessons/setups/view/ViewSetupsFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

class ViewModeTest : public ViewSetupTest {
protected:
    // The texts have to be registered before Modes() runs, because the button labels are
    // translated while the holder loads.
    ViewModeTest() {
        Resource("Translation/Modes.xml", R"(<messages v="1">
<message id="ORBIT"><language type="PT">Orbit</language><language type="EN">Orbit</language><language type="ES">Orbit</language><language type="PT_PT">Orbit</language></message>
<message id="SURFACE"><language type="PT">Surface</language><language type="EN">Surface</language><language type="ES">Surface</language><language type="PT_PT">Surface</language></message>
</messages>)");
        cam = Camera();
    }
    // Holder "Mars" (listed for step a), read as from a scene file, with two modes: orbit (r0,
    // selects Planet) and surface (r1, selects Moon), labels from "Modes" through the common
    // dictionary.
    SSViewMode* Modes(bool active = true, const std::string& menuID = "Default") {
        eng::Json j = eng::Json::parse(R"({"name": "Mars", "components": [{"type": "SSViewMode",
            "commonDictionary": "Modes",
            "views": [{"menuName": "ORBIT", "ToSelect": {"ref": "Planet"}, "otherActives": [{"ref": "r0"}]},
                      {"menuName": "SURFACE", "ToSelect": {"ref": "Moon"}, "otherActives": [{"ref": "r1"}]}]}],
            "children": [{"name": "Planet"}, {"name": "Moon"},
                         {"name": "r0", "components": [{"type": "RecordingSetup", "tag": "r0"}]},
                         {"name": "r1", "components": [{"type": "RecordingSetup", "tag": "r1"}]}]})");
        // Set in the JSON and not on the finished object, so that a holder asked for as inactive
        // is inactive from the moment it is made.
        j["active"] = active;
        j["components"][0]["menuID"] = menuID;
        eng::SceneObject* h = eng::Instantiate(eng::Template{"Mars.tpl.json", j});
        planet = h->FindDescendant("Planet");
        moon = h->FindDescendant("Moon");
        // Needed by the tests that go through SelectStep("a"); those calling EnterStep() directly
        // don't depend on it.
        List(h, {"a"});
        return h->GetComponent<SSViewMode>();
    }
    // Dereferences the manager unchecked, so call it after Modes(), whose load creates the manager
    // along with the menu.
    ContextMenuManager& Menus() { return *ContextMenuManager::Existing(); }
    // Gives an empty string when no button is marked, as with a starting mode outside the list.
    std::string Marked() { return Menus().MarkedButton("Mars"); }
    bool Shown() { return Menus().shownMenu == "Mars"; }

    MCam* cam = nullptr;
    // Both belong to the holder of the latest Modes() call and dangle once that holder is
    // destroyed.
    eng::SceneObject *planet = nullptr, *moon = nullptr;
};

// Every case starts with r1 entered and r0 already left. Entering again goes back to the starting
// mode, so r1 is exited before r0 is entered; a refresh leaves both the mode and the menu as they
// are.
TEST_F(ViewModeTest, EachOperationFromASecondModeShown) {
    struct Case {
        const char* name;
        void (StepSetupObj::*op)();
        Calls calls;
        bool shown;
    };
    for (const Case& c : {Case{"enter", &StepSetupObj::EnterStep, {"r1.exit", "r0.enter"}, true},
                          Case{"exit", &StepSetupObj::ExitStep, {"r1.exit"}, false},
                          Case{"interrupt", &StepSetupObj::InterruptStep, {"r1.exit"}, false},
                          Case{"refresh", &StepSetupObj::RefreshStep, {}, true}}) {
        SCOPED_TRACE(c.name);
        SSViewMode* vm = Modes();
        vm->EnterStep();
        vm->MenuItemClicked("vm1");
        TakeCalls();
        (vm->*c.op)();
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(Shown(), c.shown);
        // The menu lives under the manager and not under the holder, so both go; otherwise the
        // next case would meet the old "Mars" menu.
        eng::DestroyImmediate(vm->gameObject());
        eng::DestroyImmediate(ContextMenuManager::Existing()->gameObject());
    }
}

TEST_F(ViewModeTest, MakesItsMenuOnceWithNumberedButtonsAndTranslatedLabels) {
    SSViewMode* vm = Modes();
    ASSERT_NE(ContextMenuManager::Existing(), nullptr);
    eng::SceneObject* menu = Menus().Menu("Mars");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name, "ContextMenu_Mars");
    // Loading builds the menu hidden; entering the step is what shows it.
    EXPECT_FALSE(menu->activeSelf());
    ASSERT_EQ(vm->buttons().size(), 2u);
    // Ids are "vm" plus the index in views, so views[1] gets "vm1".
    EXPECT_EQ(vm->buttons()[0].id, "vm0");
    EXPECT_EQ(vm->buttons()[0].text, "Orbit");
    EXPECT_EQ(vm->buttons()[1].id, "vm1");
    EXPECT_EQ(vm->buttons()[1].text, "Surface");
    // The JSON names the dictionary once, on the component, and the view has taken it over from
    // there.
    EXPECT_EQ(vm->views[1].dictionaryFileName, "Modes");
    ASSERT_NE(menu->FindDescendant("vm1"), nullptr);
    // A second call has to find the existing menu; adding the buttons again would give four
    // children.
    vm->CreateMenu();
    EXPECT_EQ(menu->children().size(), 2u);
}

// Both "Default" and an empty id fall back to the holder's name, while another id is used as it
// stands.
TEST_F(ViewModeTest, TheMenuIdIsTheHolderNameUnlessOneIsGiven) {
    struct Case {
        std::string menuID, expected;
    };
    for (const Case& c : {Case{"Default", "Mars"}, Case{"", "Mars"}, Case{"Planets", "Planets"}}) {
        SCOPED_TRACE(c.menuID);
        SSViewMode* vm = Modes(true, c.menuID);
        EXPECT_EQ(vm->MenuName(), c.expected);
        EXPECT_EQ(ContextMenuManager::Existing()->Menu(c.expected)->name, "ContextMenu_" + c.expected);
        eng::DestroyImmediate(vm->gameObject());
        eng::DestroyImmediate(ContextMenuManager::Existing()->gameObject());
    }
}

TEST_F(ViewModeTest, EnteringShowsTheMenuAndTheStartingMode) {
    Modes();
    StepSetupManager::SelectStep("a");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Menus().Menu("Mars")->activeInHierarchy());
    // No starting mode is given in the JSON, so this also pins the default to index 0.
    EXPECT_EQ(Marked(), "vm0");
    EXPECT_EQ(TakeCalls(), (Calls{"r0.enter"}));
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
}

TEST_F(ViewModeTest, AStartingModeOutsideTheListShowsTheMenuAndNoMode) {
    // With two views the valid indices are 0 and 1: -1 lies below them, 2 is the first past the
    // end and 7 is well beyond.
    for (int start : {-1, 2, 7}) {
        SCOPED_TRACE(start);
        SSViewMode* vm = Modes();
        vm->startingMode = start;
        vm->EnterStep();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Marked(), "");
        EXPECT_TRUE(TakeCalls().empty());
        EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
        // Leaving with no mode shown has to work too, as there is no last mode to exit.
        vm->ExitStep();
        eng::DestroyImmediate(vm->gameObject());
        eng::DestroyImmediate(ContextMenuManager::Existing()->gameObject());
    }
}

TEST_F(ViewModeTest, AHiddenMenuStillEntersTheStartingMode) {
    SSViewMode* vm = Modes();
    // Suppresses the menu alone; the mode's set-ups and the camera selection still follow
    // startingMode.
    vm->hideBottonMenu = true;
    vm->startingMode = 1;
    vm->EnterStep();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TakeCalls(), (Calls{"r1.enter"}));
    EXPECT_EQ(cam->GetSelectedTargetObject(), moon);
}

TEST_F(ViewModeTest, AClickShowsItsModeAndAnUnknownIdOnlyWarns) {
    SSViewMode* vm = Modes();
    vm->EnterStep();
    TakeCalls();
    Menus().Click("Mars", "vm1");  // as a press on the button
    EXPECT_EQ(TakeCalls(), (Calls{"r0.exit", "r1.enter"}));
    EXPECT_EQ(Marked(), "vm1");
    EXPECT_EQ(cam->GetSelectedTargetObject(), moon);
    // Two modes give vm0 and vm1, so vm9 matches nothing: the mode shown and its mark must survive
    // the warning.
    vm->MenuItemClicked("vm9");
    EXPECT_TRUE(log.Contains("Key not found on ViewMode vm9 [Mars]"));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Marked(), "vm1");
}

TEST_F(ViewModeTest, AModeClickedThenLeftIsExitedAgainWhenTheStepReturns) {
    SSViewMode* vm = Modes();
    StepSetupManager::SelectStep("a");
    vm->MenuItemClicked("vm1");
    TakeCalls();
    StepSetupManager::SelectStep("c");  // a jump: exit, then interrupt at once
    EXPECT_FALSE(Shown());
    // Leaving doesn't forget the last mode, so the exit and the interrupt that follows it each
    // exit r1.
    EXPECT_EQ(TakeCalls(), (Calls{"r1.exit", "r1.exit"}));
    StepSetupManager::SelectStep("a");
    // The remembered r1 is exited a third time before the starting mode r0 is entered.
    EXPECT_EQ(TakeCalls(), (Calls{"r1.exit", "r0.enter"}));
    EXPECT_EQ(Marked(), "vm0");
}

TEST_F(ViewModeTest, LeavingForwardExitsTheLastModeAgainAtTheNextChange) {
    Modes();
    StepSetupManager::SelectStep("a");
    TakeCalls();
    StepSetupManager::SelectStep("b");
    // Going on to the next step sends the exit now and holds the interrupt back until the
    // following change.
    EXPECT_EQ(TakeCalls(), (Calls{"r0.exit"}));
    StepSetupManager::SelectStep("c");  // the deferred interrupt leaves again
    EXPECT_EQ(TakeCalls(), (Calls{"r0.exit"}));
}

TEST_F(ViewModeTest, RefreshKeepsTheModeShown) {
    SSViewMode* vm = Modes();
    StepSetupManager::SelectStep("a");
    vm->MenuItemClicked("vm1");
    TakeCalls();
    // Selecting the step already shown refreshes it; treating it as a new entry would go back to
    // vm0.
    StepSetupManager::SelectStep("a");
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Marked(), "vm1");
}

TEST_F(ViewModeTest, SetItemMarksTheModeOfTheSelectionAndEntersNothing) {
    SSViewMode* vm = Modes();
    vm->EnterStep();
    TakeCalls();
    vm->SetItem(moon);
    EXPECT_EQ(Marked(), "vm1");
    // Neither an object that no mode selects nor null may move the mark.
    vm->SetItem(eng::SceneObject::Create("Elsewhere"));
    vm->SetItem(nullptr);
    EXPECT_EQ(Marked(), "vm1");
    EXPECT_TRUE(TakeCalls().empty());
    // The mark and the mode shown now differ: vm1 is marked, but r0 is still the entered set-up
    // and vm0 the last shown.
    EXPECT_EQ(vm->lastShown()->id, "vm0");
}

TEST_F(ViewModeTest, AHolderThatNeverWokeHasItsMenuFromTheLoad) {
    SSViewMode* vm = Modes(false);
    // Checked before any step is selected, so the menu can't have come from entering the step.
    EXPECT_NE(ContextMenuManager::Existing()->Menu("Mars"), nullptr);
    StepSetupManager::SelectStep("a");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(vm->buttons().size(), 2u);
    EXPECT_EQ(TakeCalls(), (Calls{"r0.enter"}));
}

TEST_F(ViewModeTest, ModesWithoutCameraOrWithEmptyHoldersWarnAndGoOn) {
    SSViewMode* vm = Modes();
    eng::DestroyImmediate(cam->gameObject());
    // The empty reference goes in front of r0, so r0 is reached only if the loop carries on past
    // it.
    vm->views[0].otherActives.insert(vm->views[0].otherActives.begin(), eng::Ref<eng::SceneObject>());
    vm->EnterStep();
    vm->ShowMode(0);
    // Mode 0 is shown twice without a camera, yet the warning is logged once.
    EXPECT_EQ(Lines("no camera to select Planet"), 1);
    EXPECT_TRUE(log.Contains("NULL GO Mars"));
    // Showing the mode that is already shown exits and enters it again, hence the second and third
    // calls.
    EXPECT_EQ(TakeCalls(), (Calls{"r0.enter", "r0.exit", "r0.enter"}));
}

TEST_F(ViewModeTest, ShowModeByLabelShowsEveryModeOfThatLabelInOrder) {
    SSViewMode* vm = Modes();
    // Changed after the buttons were made, so the search has to read the views and not the button
    // texts.
    vm->views[1].menuName = "ORBIT";
    vm->ShowMode(std::string("ORBIT"));
    // Both views match: view 0 enters r0, then view 1 exits r0 and enters r1, which stays as the
    // last mode for ResetLast().
    EXPECT_EQ(TakeCalls(), (Calls{"r0.enter", "r0.exit", "r1.enter"}));
    vm->ResetLast();
    EXPECT_EQ(TakeCalls(), (Calls{"r1.exit"}));
}

}  // namespace
}  // namespace tomo::test
