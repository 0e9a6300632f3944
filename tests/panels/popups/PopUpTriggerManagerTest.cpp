// The scene's pop-up triggers: buttons and icons per step, clicks on hidden and shown buttons,
// titles, the know-more tab and one pop-up window at a time.
#include <gtest/gtest.h>

#include "engine/core/scenes/Scene.h"
#include "panels/popups/PopUpTextFormat.h"
#include "tests/panels/popups/PopUpFixture.h"

namespace tomo::test {
namespace {

// Drives the pop-up trigger manager through its static calls and checks the buttons, icons and
// window that result. The fixture loads one set of triggers and texts, then starts the manager.
// Each test selects a step, which decides what the two buttons show and open, then clicks and
// inspects the tracked window. That selection is shared state, so a click acts on the step
// selected last. In the data, T1 has no type and still serves as a tip.
constexpr const char* kTriggers = R"(<triggers>
  <trigger id="T1"><step>a</step></trigger>
  <trigger id="P1" type="pedagogical"><step>a</step><step>b</step></trigger>
  <trigger id="P2" type="pedagogical:anchor"><step>b</step><step>c</step></trigger>
  <trigger id="P3" type="pedagogical:peek"><step>c</step></trigger>
  <trigger id="K1" type="knowMore"><step>b</step></trigger>
  <trigger type="tip"><step>c</step></trigger>
</triggers>)";

class PopUpTriggerManagerTest : public PopUpTest {
protected:
    // Triggers and texts are handed over before StartUp, so the manager has its data from the
    // start.
    PopUpTriggerManagerTest() {
        Triggers(kTriggers);
        // The texts differ on purpose: T1 has spaces after its title and a tag in braces, P1 a
        // side image and a page mark, P2 no tags, and P3 an image path that climbs out of its
        // folder.
        Texts({{"T1", "[Title]Sun tip[/Title]  Drag {b}here{/b}"},
               {"P1", "[Title]Dive[/Title][SideImage]Images/Sun[/SideImage]one###m###two"},
               {"P2", "anchor text"},
               {"P3", "[SideImage]../outside[/SideImage]peek"},
               {"K1", "Know more text"}});
        PopUpTriggerManager::StartUp();
    }
    eng::SceneObject* Tip() { return Manager().btnTip.get(); }
    eng::SceneObject* Pedagogical() { return Manager().btnPedagogical.get(); }
};

// The fixture has already called StartUp, so the call here is the second one and must leave a
// single manager.
TEST_F(PopUpTriggerManagerTest, MadeOnceWithItsTwoButtonsInTheTopBarRow) {
    PopUpTriggerManager::StartUp();
    EXPECT_EQ(eng::SceneObject::FindObjectsOfType<PopUpTriggerManager>(true).size(), 1u);
    EXPECT_EQ(Manager().gameObject()->name, "PopupTriggerManager");
    ASSERT_TRUE(Tip() && Pedagogical());
    EXPECT_EQ(Tip()->name, "PopUpTipBtn");
    EXPECT_EQ(Pedagogical()->name, "PopUpPedagogicalBtn");
    EXPECT_EQ(Tip()->parent(), TopMenu::GetSpecialButtonsHolder()->gameObject());
    EXPECT_EQ(Icon(Tip()), "PopUpTip");
    EXPECT_EQ(Icon(Pedagogical()), "PopUpPedagogical");
}

TEST_F(PopUpTriggerManagerTest, ButtonsAndIconsPerStep) {
    struct Case {
        const char* step;
        bool tip, pedagogical;
        const char* icon;  // the pedagogical button's, when shown
        const char* opens;  // what the pedagogical button opens
    } const cases[] = {
        {"a", true, true, "DiveBtn", "P1"},
        {"b", false, true, "AnchorBtn", "P2"},   // the later of two of a kind wins
        {"c", false, true, "PeekBtn", "P3"},     // the tip without an id was skipped
        {"", false, false, "", ""},
        {"unknown", false, false, "", ""},
    };
    // The windows are not closed between steps. Pressing the button on step b while P1 is open
    // must still make P2 the opened trigger.
    for (const Case& c : cases) {
        PopUpTriggerManager::StepWasSelected(c.step);
        EXPECT_EQ(Shown(Tip()), c.tip) << c.step;
        EXPECT_EQ(Shown(Pedagogical()), c.pedagogical) << c.step;
        if (!c.pedagogical) continue;
        EXPECT_EQ(Icon(Pedagogical()), c.icon) << c.step;
        Pedagogical()->GetComponent<eng::Button>()->Press();
        EXPECT_EQ(Manager().openedTrigger, c.opens) << c.step;
    }
}

// Only step b has a knowMore trigger. The content is removed by hand before step a is selected, so
// the last check shows that step a adds none, not that selecting it clears the old text.
TEST_F(PopUpTriggerManagerTest, KnowMoreFillsTheTabAndAllowsIt) {
    PopUpTriggerManager::StepWasSelected("b");
    EXPECT_TRUE(Manager().knowMoreAllowed);
    EXPECT_FALSE(ContentMenu::KnowMoreContentIsEmpty());
    ContentMenu::RemoveKnowMoreContent();
    PopUpTriggerManager::StepWasSelected("a");
    EXPECT_FALSE(Manager().knowMoreAllowed);
    EXPECT_TRUE(ContentMenu::KnowMoreContentIsEmpty());
}

// A simulated click on a hidden button must do nothing, which is tried for each button before one
// that works. P1's body "one###m###two" is split at the mark into two pieces.
TEST_F(PopUpTriggerManagerTest, SimulatedClicksPressOnlyShownButtons) {
    PopUpTriggerManager::StepWasSelected("b");  // no tip here
    PopUpTriggerManager::SimulateTipClick();
    EXPECT_EQ(Window(), nullptr);
    PopUpTriggerManager::StepWasSelected("");
    PopUpTriggerManager::SimulatePedagogicalClick();
    EXPECT_EQ(Window(), nullptr);
    PopUpTriggerManager::StepWasSelected("a");
    PopUpTriggerManager::SimulatePedagogicalClick();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Manager().openedTrigger, "P1");
    EXPECT_EQ(Window()->ShownPieces(), (std::vector<std::string>{"one", "two"}));
}

// Titles come out in capitals, the spaces before "Drag" are dropped and {b} becomes <b>. P3 has no
// title and its path "../outside" is refused, yet its window opens with the text and without a
// side image.
TEST_F(PopUpTriggerManagerTest, TitlesIconsAndSideImages) {
    struct Case {
        const char* step;
        void (*click)();
        const char* title;
        const char* icon;
        bool side;
        std::vector<std::string> pieces;
    } const cases[] = {
        {"a", &PopUpTriggerManager::SimulateTipClick, "SUN TIP", "PopUpTip", false, {"Drag <b>here</b>"}},
        {"a", &PopUpTriggerManager::SimulatePedagogicalClick, "DIVE", "DiveBtn", true, {"one", "two"}},
        {"c", &PopUpTriggerManager::SimulatePedagogicalClick, "", "PeekBtn", false, {"peek"}},
    };
    for (const Case& c : cases) {
        PopUpTriggerManager::StepWasSelected(c.step);
        c.click();
        PopUpHandler* w = Window();
        ASSERT_NE(w, nullptr) << c.title;
        EXPECT_EQ(w->gameObject()->name, "PopUpHandler");
        EXPECT_EQ(w->gameObject()->parent()->name, "OverlayCanvas");
        EXPECT_EQ(w->topTitle->text, c.title);
        // Only part of the sprite's name is compared, so a folder or style prefix does not matter.
        EXPECT_NE(w->topMenuIcon->sprite.find(c.icon), std::string::npos) << w->topMenuIcon->sprite;
        EXPECT_EQ(w->sideImageGO->activeSelf(), c.side) << c.title;
        EXPECT_EQ(w->ShownPieces(), c.pieces) << c.title;
        PopUpTriggerManager::HidePopUp();
    }
}

TEST_F(PopUpTriggerManagerTest, ASecondPopUpClosesTheFirst) {
    PopUpTriggerManager::StepWasSelected("a");
    PopUpTriggerManager::SimulateTipClick();
    PopUpHandler* first = Window();
    ASSERT_NE(first, nullptr);
    // The tip's window is still open here. Afterwards the old pointer is only compared by address,
    // never followed, because its window is gone by then.
    PopUpTriggerManager::SimulatePedagogicalClick();
    Frames(1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_NE(Window(), first);
    EXPECT_EQ(eng::SceneObject::FindObjectsOfType<PopUpHandler>(true).size(), 1u);
    // Ok closes it and clears the tracked window.
    Window()->okButton->Press();
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(eng::SceneObject::FindObjectsOfType<PopUpHandler>(true).empty());
    PopUpTriggerManager::HidePopUp();  // none open: nothing
}

// An oversized text is skipped; a missing one opens the window empty.
TEST_F(PopUpTriggerManagerTest, MissingAndOversizedTextsAreLogged) {
    // One byte over the limit is the smallest text that must be refused.
    Texts({{"P1", std::string(kMaxTriggerTextBytes + 1, 'x')}});
    PopUpTriggerManager::ShowTriggerPopUp("P1", "");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "larger than 64 KB"));
    PopUpTriggerManager::ShowTriggerPopUp("NONE", "");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->ShownPieces(), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Pop-up text NONE is missing"));
    // The trigger is put straight into the manager's map, as no loaded trigger has an id without a
    // text.
    Manager().triggersByStep["s"] = {PopUpTrigger{"K9", "knowMore"}};
    PopUpTriggerManager::StepWasSelected("s");
    EXPECT_TRUE(ContentMenu::KnowMoreContentIsEmpty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Know-more text K9 is missing"));
}

class NoTriggerFileTest : public PopUpTest {};

// No triggers are supplied here. The map must still be empty after the selection, so looking up an
// unknown step may not insert an entry for it.
TEST_F(NoTriggerFileTest, WorksWithNoTriggers) {
    PopUpTriggerManager::StepWasSelected("a");
    EXPECT_FALSE(Shown(Manager().btnTip.get()));
    EXPECT_FALSE(Shown(Manager().btnPedagogical.get()));
    EXPECT_TRUE(Manager().triggersByStep.empty());
}

}  // namespace
}  // namespace tomo::test
