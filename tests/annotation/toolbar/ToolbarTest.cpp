/*
 * Drives the annotation toolbar through its handler's methods and buttons and checks what reaches
 * the annotation manager, the indicators and the usage count. The fixture builds the menu from its
 * template under an overlay canvas and lets it run two frames. Later tests use the plain
 * annotation fixture for smaller controls: size steps, mode lists and components that need a
 * widget beside them.
 */
#include <gtest/gtest.h>

#include "annotation/toolbar/AnnotationControls.h"
#include "annotation/toolbar/AnnotationMenuInterfaceHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "services/AnalyticsManager.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "tests/annotation/AnnotationFixture.h"

namespace tomo::test {
namespace {

// The sample book's toolbar on the overlay canvas, started.
class Toolbar : public AnnotationTest {
protected:
    Toolbar() {
        for (const char* file : {"Style-Default/UIMessageAlert.tpl.json", "Translation/Interface.xml"}) FromBook(file);
        // A bare overlay canvas is enough here; it is put in place before CanvasManager is asked
        // for the canvas that becomes the menu's parent.
        Resource("Style-Default/OverlayCanvas.tpl.json",
                 R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
                     "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}]})");
        auto t = StyleManager::GetTemplate("AnnotationMenu");
        EXPECT_TRUE(t);
        menu = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
        bar = menu->GetComponent<AnnotationMenuInterfaceHandler>();
        Frames(2);
    }
    bool Active(const char* child) { return menu->FindChild(child)->activeSelf(); }
    bool Feedback() { return bar->freehandFeedback->enabled(); }
    bool EraserOn() { return bar->eraseButton->isOn(); }
    // Asks only for an analytics manager that already exists, so counting does not create one;
    // without one the count is 0.
    static int Uses() {
        AnalyticsManager* a = AnalyticsManager::existing();
        return a ? a->toolUses : 0;
    }
    static std::string LastTool() {
        AnalyticsManager* a = AnalyticsManager::existing();
        return a ? a->lastTool.tool : "";
    }

    eng::SceneObject* menu = nullptr;
    AnnotationMenuInterfaceHandler* bar = nullptr;
};

// The starting width matches slider position 0.3: 0.03 + 0.3 × 0.22 = 0.096. The label shows
// hundredths without the fraction, so 9.6 reads "9".
TEST_F(Toolbar, StartsBlueAtWidthNine) {
    EXPECT_EQ(AnnotationMenuInterfaceHandler::instance(), bar);
    EXPECT_EQ(Manager().defaultColor.b, 1);
    EXPECT_NEAR(Manager().defaultWidth, 0.096f, 1e-6);
    EXPECT_EQ(bar->sizeTextIndicator->text, "9");
    EXPECT_EQ(bar->colorIndicators[0]->color.b, 1);
    EXPECT_EQ(Manager().statusListeners.size(), 1u);
}

struct SizeCase {
    float position;
    float width;
    const char* text;
};

class SliderWidths : public Toolbar, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SliderWidths, GiveWidthAndText) {
    const SizeCase& c = GetParam();
    bar->SetAnnotationSize(c.position);
    EXPECT_FLOAT_EQ(Manager().defaultWidth, c.width);
    EXPECT_EQ(bar->sizeTextIndicator->text, c.text);
}

// The widths run evenly from 0.03 to 0.25, so 0.5 gives 0.03 + 0.11 = 0.14. The position 0.3 shows
// that the text is cut, not rounded.
INSTANTIATE_TEST_SUITE_P(Table, SliderWidths,
                         ::testing::Values(SizeCase{0, 0.03f, "3"}, SizeCase{0.5f, 0.14f, "14"},
                                           SizeCase{0.3f, 0.096f, "9"}, SizeCase{1, 0.25f, "25"}));

TEST_F(Toolbar, HexCodesColourTheIndicators) {
    eng::LogCapture capture;
    bar->SetAnnotationHexColor("#00FF0080");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(bar->colorIndicators[0]->color.a, 0.502f, 0.002f);
    EXPECT_EQ(Manager().defaultColor.g, 1);
    // Without the leading # the code is not accepted: one warning is logged, and the earlier green
    // does not stay, as blue goes from 0 to 1.
    bar->SetAnnotationHexColor("0f0");
    EXPECT_EQ(Manager().defaultColor.b, 1);
    EXPECT_EQ(capture.Count(eng::LogLevel::Warning), 1);
}

// What each listener call leaves of the edit buttons, the eraser switch, the pen highlight and
// "Opened": '1' on, '0' off, '=' unchanged.
struct Reaction {
    const char* call;
    const char* effect;
};

class Reactions : public Toolbar, public ::testing::WithParamInterface<Reaction> {};

TEST_P(Reactions, FollowTheManager) {
    const Reaction& r = GetParam();
    std::string call = r.call;
    // Each call runs from an all-off and an all-on start. One start alone could not tell
    // "unchanged" from a value that happened to be set the same.
    for (bool start : {false, true}) {
        menu->FindChild("EndEditBtn")->SetActive(start);
        menu->FindChild("TrashEditBtn")->SetActive(start);
        // Set without notifying, so that preparing the switch does not itself call the toolbar's
        // eraser handling.
        bar->eraseButton->SetIsOnWithoutNotify(start);
        bar->freehandFeedback->SetEnabled(start);
        bar->myAnimator->SetBool("Opened", start);
        if (call == "Show") bar->Show();
        if (call == "Hide") bar->Hide();
        if (call == "Edit") bar->Edit();
        if (call == "Draw") bar->Draw();
        if (call == "Erase") bar->Erase();
        if (call == "Write") bar->Write();
        // The order follows the effect string. The two edit buttons share the first column, which
        // counts as on only when both are active.
        bool got[4] = {Active("EndEditBtn") && Active("TrashEditBtn"), EraserOn(), Feedback(), bar->opened()};
        for (int i = 0; i < 4; ++i) {
            bool want = r.effect[i] == '=' ? start : r.effect[i] == '1';
            EXPECT_EQ(got[i], want) << call << " column " << i << " from " << start;
        }
    }
}

// For example, "1=01" for Edit: the edit buttons appear, the eraser switch stays as it was, the
// pen highlight goes off and the bar opens.
INSTANTIATE_TEST_SUITE_P(Table, Reactions,
                         ::testing::Values(Reaction{"Show", "0000"}, Reaction{"Hide", "==00"},
                                           Reaction{"Edit", "1=01"}, Reaction{"Draw", "==1="},
                                           Reaction{"Erase", "==0="}, Reaction{"Write", "===="}));

// The switch goes back to off, but its change must not be taken for a tap by the user, so the
// usage count stays the same.
TEST_F(Toolbar, ShowingResetsTheEraserWithoutReaction) {
    bar->eraseButton->SetIsOnWithoutNotify(true);
    int uses = Uses();
    bar->Show();
    EXPECT_FALSE(EraserOn());
    EXPECT_EQ(Uses(), uses);
}

// A second tap on the pen stays with the anchor being edited and makes no new one, yet each of the
// two taps is counted as a use.
TEST_F(Toolbar, TheFreehandButtonEditsTheAnchorOfTheViewAndKeepsIt) {
    bar->FreehandBtnClick(true);
    AnnotationAnchor* a = Manager().currentAnchor.get();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(AnnotationManagerMk2::editing());
    EXPECT_TRUE(bar->opened());
    EXPECT_TRUE(Feedback());
    EXPECT_TRUE(Active("EndEditBtn"));
    bar->FreehandBtnClick(true);
    EXPECT_EQ(Manager().currentAnchor.get(), a);
    ASSERT_EQ(Uses(), 2);
}

// Nothing selected and no scene host: the pen and text buttons enter no edit and say why.
TEST_F(Toolbar, WithNothingToAnnotateThePenAndTextButtonsSayWhy) {
    // Clearing the selection leaves the buttons no object to anchor to.
    cam->UnSelect(true);
    bar->FreehandBtnClick(true);
    bar->TextBtnClick();
    EXPECT_FALSE(AnnotationManagerMk2::editing());
    EXPECT_FALSE(bar->opened());
    EXPECT_FALSE(Active("EndEditBtn"));
    EXPECT_TRUE(Manager().Anchors().empty());
    EXPECT_EQ(Uses(), 0);
    // The message is looked up by its object's name, which holds the shown text after a prefix.
    EXPECT_NE(eng::SceneObject::Find("UIM_Selecione um objeto para anotar."), nullptr);
}

TEST_F(Toolbar, TurningTheEraserOffReturnsToThePen) {
    bar->FreehandBtnClick(false);
    AnnotationAnchor* a = Manager().currentAnchor.get();
    // SetIsOn notifies its listeners, so this acts like a tap, unlike the silent setting used
    // elsewhere in these tests.
    bar->eraseButton->SetIsOn(true);
    EXPECT_FALSE(Feedback());
    EXPECT_TRUE(a->drawer->eraseInputA);
    EXPECT_FALSE(a->drawer->drawInputA);
    bar->eraseButton->SetIsOn(false);
    EXPECT_TRUE(Feedback());
    EXPECT_TRUE(a->drawer->drawInputA);
    // Only the pen tap was counted; switching the eraser on and off adds no use, and the pen
    // remains the last tool.
    ASSERT_EQ(Uses(), 1);
    EXPECT_EQ(LastTool(), "FreeAnnotation");
}

TEST_F(Toolbar, TheTextButtonAddsANoteAndTheEndButtonCloses) {
    bar->TextBtnClick();
    AnnotationAnchor* a = Manager().currentAnchor.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->LiveTexts().size(), 1u);
    bar->EndEditBtnClick();
    EXPECT_FALSE(AnnotationManagerMk2::editing());
    EXPECT_FALSE(bar->opened());
    EXPECT_EQ(Manager().Anchors().size(), 1u);  // it holds a note
    // Editing takes up the anchor with the note again, which is why trashing it leaves the manager
    // with none. A frame runs before the list is read.
    bar->FreehandBtnClick(false);
    bar->TrashEditBtnClick();
    Frames(1);
    EXPECT_TRUE(Manager().Anchors().empty());
}

TEST_F(Toolbar, APopOutClosesAtTheSecondTap) {
    eng::SceneObject* picker = bar->colorPicker.get();
    ASSERT_FALSE(picker->activeSelf());
    bar->ToggleColorPicker();
    EXPECT_TRUE(picker->activeSelf());
    bar->ToggleColorPicker();
    EXPECT_FALSE(picker->activeSelf());
    bar->ToggleSizeSlider();
    EXPECT_TRUE(bar->sizeSlider->activeSelf());
}

// The steps are indices 0 to 3, starting at 2. Decrease and Increase stop at the ends, and SetSize
// brings an index such as -7 to 0.
TEST_F(AnnotationTest, SizeStepsStayWithinTheirList) {
    auto* sizes = eng::SceneObject::Create("Sizes")->AddComponent<UIAnnSizeControl>();
    Frames(1);
    EXPECT_EQ(sizes->currentSize, 2);
    EXPECT_FLOAT_EQ(sizes->size(), 0.2f);
    sizes->SetSize(0);
    sizes->Decrease();
    EXPECT_EQ(sizes->currentSize, 0);
    EXPECT_FLOAT_EQ(Manager().defaultWidth, 0.05f);
    sizes->SetSize(3);
    sizes->Increase();
    EXPECT_EQ(sizes->currentSize, 3);
    EXPECT_FLOAT_EQ(Manager().defaultWidth, 0.5f);
    sizes->SetSize(-7);
    EXPECT_EQ(sizes->currentSize, 0);
}

TEST_F(AnnotationTest, ModeListsSwitchTheirObjects) {
    auto* control = eng::SceneObject::Create("Modes")->AddComponent<UIAnnotationUIControl>();
    std::vector<eng::SceneObject*> o;
    for (const char* n : {"looking", "drawing", "writing", "editing", "hide"}) o.push_back(eng::SceneObject::Create(n));
    control->looking = {o[0]};
    control->drawing = {o[1]};
    control->writing = {o[2]};
    control->editing = {o[3]};
    control->hide = {o[4]};
    auto state = [&] {
        std::string s;
        for (auto* x : o) s += x->activeSelf() ? '1' : '0';
        return s;
    };
    // The digits stand for looking, drawing, writing, editing and hide, in that order. The calls
    // share the same objects, so each one must also switch off what the one before left on: Write
    // turns drawing off again.
    control->Draw();
    EXPECT_EQ(state(), "11010");
    control->Write();
    EXPECT_EQ(state(), "10110");
    control->Hide();
    EXPECT_EQ(state(), "00001");
    control->Show();
    EXPECT_EQ(state(), "10000");
    control->Edit();
    EXPECT_EQ(state(), "10010");
}

// Neither component finds the widget it works on, so each removes itself; the two frames give the
// removal time to take effect.
TEST_F(AnnotationTest, CopyingComponentsWithoutTheirWidgetRemoveThemselves) {
    auto* o = eng::SceneObject::Create("Bare");
    o->AddComponent<AUIPutColorOnText>();
    o->AddComponent<UIInputFieldFlush>();
    Frames(2);
    EXPECT_EQ(o->GetComponent<AUIPutColorOnText>(), nullptr);
    EXPECT_EQ(o->GetComponent<UIInputFieldFlush>(), nullptr);
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(Toolbar, ThePickersColourButtonsSetThePen) {
    bar->ToggleColorPicker();
    // Invoke runs the button's listeners directly, with no pointer event. The expected red is 0xE5
    // / 255, about 0.898, and the green 0x39 / 255, about 0.224.
    menu->FindChild("ColourPicker/ColourRed")->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_NEAR(Manager().defaultColor.r, 0xE5 / 255.0f, 1e-4);
    EXPECT_NEAR(bar->colorIndicators[0]->color.g, 0x39 / 255.0f, 1e-4);
}

}  // namespace
}  // namespace tomo::test
