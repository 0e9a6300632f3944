/*
 * Exercises text notes on an annotation anchor: where they stand, how they follow the manager's
 * zoom, what a save and a restore carry over, and how typed text reaches the shown text. Most
 * tests begin with a note that has already run one frame on a fresh anchor. Round trips take a
 * state from SaveState, or build one by hand, and hand it to Restore. The press tests place the
 * camera themselves and send pointer events through the event system.
 */
#include <gtest/gtest.h>

#include "annotation/notes/UIAnnText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "tests/annotation/AnnotationFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

// A note of the sample book's template on an anchor of the fixture's host.
class Note : public AnnotationTest {
protected:
    // One frame runs after AddText, so the test bodies read a note that the engine has updated
    // once.
    Note() {
        anchor = Manager().GetAnchor();
        note = anchor->AddText();
        Frames(1);
    }
    eng::Transform* panel() { return note->dragPanel.get(); }
    AnnotationAnchor* anchor = nullptr;
    UIAnnText* note = nullptr;
};

// Only the note's root lies on the anchor's point; the panel is shifted from it in x. The root
// also takes the anchor's scale.
TEST_F(Note, SitsAtTheAnchorPointFacingTheCamera) {
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->anchor.get(), anchor);
    ExpectNear(note->transform()->position(), anchor->position);
    EXPECT_NE(note->dragPanel->position().x, anchor->position.x);  // beside the selector
    EXPECT_FLOAT_EQ(note->transform()->localScale().x, anchor->scale);
    ExpectNear(note->transform()->forward(), {0, 0, 1});
}

struct SizeCase {
    float value;
    int font;
};

class FontSizes : public Note, public ::testing::WithParamInterface<SizeCase> {};

// One slider change has to reach the shown text's font, the printed number and currentSize. The
// font is a whole number, while currentSize keeps the fraction of the slider value.
TEST_P(FontSizes, FollowTheSlider) {
    note->textSize->targetSlider->SetValue(GetParam().value);
    EXPECT_EQ(note->targetText->fontSize, GetParam().font);
    EXPECT_EQ(note->textSize->toPrintSize[0]->text, std::to_string(GetParam().font));
    EXPECT_FLOAT_EQ(note->textSize->currentSize(), GetParam().value);
}

// The sizes fit 10 plus twice the slider value, brought to a whole number: 0 gives 10, 5 gives 20,
// and 2.7 gives 15.4, shown as 15.
INSTANTIATE_TEST_SUITE_P(Table, FontSizes, ::testing::Values(SizeCase{5, 20}, SizeCase{2.7f, 15}, SizeCase{0, 10}));

// The offset from the anchor grows with the zoom: 1 unit at zoom 1 is 2 units at zoom 2. The
// restored copy must scale in the same way, not just start in the right place.
TEST_F(Note, KeepsItsOffsetUnderTheZoomAndAfterARestore) {
    panel()->SetPosition(anchor->position + Vector3{1, 0, 0});
    // The panel was moved directly, so the end of the drag is reported by hand before the zoom
    // changes.
    note->OnDragEnd();
    Manager().SetZoom(2);
    ExpectNear(panel()->position(), anchor->position + Vector3{2, 0, 0});
    Manager().SetZoom(1);
    auto saved = note->SaveState();
    UIAnnText* copy = anchor->AddText();
    copy->Restore(saved);
    ExpectNear(copy->dragPanel->position(), anchor->position + Vector3{1, 0, 0});
    Manager().SetZoom(2);
    ExpectNear(copy->dragPanel->position(), anchor->position + Vector3{2, 0, 0});
}

// Saved while zoomed and restored where the zoom starts over at 1 (a new scene, before the
// plot sets its zoom): the note keeps its offset from the anchor's point, and its handle its
// place on the note.
TEST_F(Note, SavedWhileZoomedComesBackAtItsOffsetOnceTheZoomIsBack) {
    panel()->SetPosition(anchor->position + Vector3{1, 0.5f, 0});
    note->OnDragEnd();
    Manager().SetZoom(2.5f);
    // Taken at zoom 2.5 and relative to the panel, so it can be compared with the copy's handle
    // only once the zoom is 2.5 again.
    const Vector3 handleOnPanel = note->dragger->position() - panel()->position();
    auto saved = note->SaveState();
    Manager().SetZoom(1);
    UIAnnText* copy = anchor->AddText();
    copy->Restore(saved);
    // The saved offset does not depend on the zoom at saving: the panel stood at (2.5, 1.25) from
    // the anchor then, yet at zoom 1 the copy stands at (1, 0.5).
    ExpectNear(copy->dragPanel->position(), anchor->position + Vector3{1, 0.5f, 0});
    Manager().SetZoom(2.5f);
    ExpectNear(copy->dragPanel->position(), anchor->position + Vector3{2.5f, 1.25f, 0});
    ExpectNear(copy->dragger->position() - copy->dragPanel->position(), handleOnPanel);
}

// Style, colour and text go both to the shown text and to the input field's own parts, so the note
// looks the same while it is edited. The second save shows that the restored values are held by
// the note.
TEST_F(Note, RestoresStyleColoursAndText) {
    UIAnnText::UIAnnTextSS saved;
    saved.text = "Two\nlines <b>as typed</b>";
    saved.bold = saved.oblique = true;
    saved.frontColour = {1, 0, 0, 1};
    saved.backColour = {0, 1, 0, 0.5f};
    saved.textSize = 5;
    note->Restore(saved);
    EXPECT_EQ(note->targetText->fontStyle, eng::FontStyle::BoldAndItalic);
    EXPECT_EQ(note->inputField->textComponent->fontStyle, eng::FontStyle::BoldAndItalic);
    EXPECT_EQ(note->targetText->text, saved.text);
    EXPECT_EQ(note->inputField->text(), saved.text);
    EXPECT_EQ(note->targetText->color.r, 1);
    EXPECT_EQ(note->inputField->placeholder->color.r, 1);
    EXPECT_EQ(note->backPanel->color.g, 1);
    EXPECT_EQ(note->targetText->fontSize, 20);
    EXPECT_FALSE(note->targetText->supportRichText);  // shown as typed
    auto again = note->SaveState();
    EXPECT_EQ(again.text, saved.text);
    EXPECT_TRUE(again.bold && again.oblique);
    EXPECT_FLOAT_EQ(again.textSize, 5);
}

// Text set on the field from code is copied to the shown text. The objects in toEnable are active
// only between StartEdit and EndEdit.
TEST_F(Note, TypedTextReachesTheShownTextAndEditingControlsFollowTheAnchor) {
    note->inputField->SetText("Earth");
    EXPECT_EQ(note->targetText->text, "Earth");
    Manager().StartEdit(anchor);
    EXPECT_TRUE(note->toEnable[0]->activeSelf());
    Manager().EndEdit(true);
    EXPECT_FALSE(note->toEnable[0]->activeSelf());
    EXPECT_EQ(Manager().Anchors().size(), 1u);  // a note keeps the anchor
}

// Corners 0 and 2 are diagonally opposite, so their mean is the centre even when the rectangle is
// tilted. The canvases are updated first so that the corners match the current layout. The
// rectangle needs a Canvas on its object or above it.
eng::Vector2 ScreenCentre(eng::RectTransform* rect) {
    eng::Canvas::ForceUpdateCanvases();
    auto corners = rect->GetWorldCorners();
    auto* canvas = rect->gameObject()->GetComponentInParent<eng::Canvas>();
    return eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas(), (corners[0] + corners[2]) * 0.5f);
}

// Seen from aside, the note's rectangles lie in one tilted plane: the field, drawn over its
// panel, takes a press at its centre, and the keys typed next.
class NoteSeenFrom : public AnnotationTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(NoteSeenFrom, APressAtTheCentreOfItsFieldFocusesItForTypedText) {
    CamAt(GetParam());
    AnnotationAnchor* anchor = Manager().GetAnchor();
    UIAnnText* note = anchor->AddText();
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    Manager().StartEdit(anchor);
    Frames(2);
    eng::InputField* field = note->inputField.get();
    // A press and release of the left button at the field's centre, as the window hands them on.
    eng::Vector2 centre = ScreenCentre(dynamic_cast<eng::RectTransform*>(field->transform()));
    // A frame runs between press and release, and another before the focus is read.
    events->PointerMove(centre);
    events->PointerDown(centre, eng::PointerButton::Left);
    Frames(1);
    events->PointerUp(centre, eng::PointerButton::Left);
    Frames(1);
    // Typed text goes to the focused field, so the checks after this one mean nothing without
    // focus.
    ASSERT_TRUE(field->isFocused());
    // The accented letters take two bytes each in UTF-8 and must arrive whole.
    eng::ui::TextInput::Type("Olá, mãe");
    EXPECT_EQ(field->text(), "Olá, mãe");
    EXPECT_EQ(note->targetText->text, "Olá, mãe");
}

// The first position looks along the z axis; the others lie off it, so the note is seen at a
// slant.
INSTANTIATE_TEST_SUITE_P(Table, NoteSeenFrom,
                         ::testing::Values(Vector3{0, 0, -10}, Vector3{3, 2, -9}, Vector3{-6, 1.5f, -7},
                                           Vector3{2.5f, -4, -8}, Vector3{7, 3, -5}));

TEST_F(Note, ANoteWithoutItsEndButtonStillSaves) {
    note->inputField->SetText("no button");
    note->endEditButton = nullptr;
    auto state = anchor->SaveState();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->texts.size(), 1u);
    EXPECT_EQ(state->texts[0].text, "no button");
}

// The two bytes of the accented letter straddle the limit: the first would be the last byte
// allowed, the second one too many. The cut drops the whole letter, which leaves kMaxTextBytes - 1
// bytes.
TEST_F(Note, ALongSavedTextIsCutAtACharacter) {
    UIAnnText::UIAnnTextSS saved;
    saved.text = std::string(UIAnnText::kMaxTextBytes - 1, 'a') + "\xC3\xA9" + "tail";
    eng::LogCapture capture;
    note->Restore(saved);
    EXPECT_EQ(note->targetText->text.size(), UIAnnText::kMaxTextBytes - 1);
    EXPECT_TRUE(capture.Contains("cut"));
}

// Bold and italic are independent: switching one keeps the other, and Normal comes back only when
// both are off.
TEST_F(AnnotationTest, BoldAndItalicSwitch) {
    auto* o = eng::SceneObject::Create("Styled");
    auto* text = o->AddComponent<eng::Text>();
    auto* style = o->AddComponent<UITextStyleControl>();
    Frames(1);
    style->SwitchItalic();
    EXPECT_EQ(text->fontStyle, eng::FontStyle::Italic);
    style->SwitchBold();
    EXPECT_EQ(text->fontStyle, eng::FontStyle::BoldAndItalic);
    style->SetItalic(false);
    EXPECT_EQ(text->fontStyle, eng::FontStyle::Bold);
    style->SwitchBold();
    EXPECT_EQ(text->fontStyle, eng::FontStyle::Normal);
}

// With no slider to set, the size stays 0 instead of becoming 4.
TEST_F(AnnotationTest, AStartSizeWithoutASliderDoesNothing) {
    auto* sizes = eng::SceneObject::Create("Sizes")->AddComponent<TextSizeSetter>();
    sizes->SetStartSize(4);
    EXPECT_FLOAT_EQ(sizes->currentSize(), 0);
}

}  // namespace
}  // namespace tomo::test
