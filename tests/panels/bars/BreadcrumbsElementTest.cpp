// Breadcrumb elements: text sized to the screen, the smaller number prefix, widths fitted to the
// text (lessons capped, parts at least as wide as their steps), selection and literal names.
#include <gtest/gtest.h>

#include "engine/ui/text/TextGenerator.h"
#include "panels/bars/BreadcrumbsLessonElementFitter.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/QorColors.h"
#include "tests/panels/bars/BarsFixture.h"

namespace tomo::test {
namespace {

// Fixture for tests that measure single elements without building a whole bar. The objects go on
// the overlay canvas, because sizes are worked out from the canvas an element sits on. Sizes and
// text are filled in when a frame runs, so the tests call Frames after each change and only then
// read the width, the font size or the layout values.
class ElementTest : public BarsTest {
protected:
    // An element on the overlay canvas with a text child (and, for a part, a row of steps).
    BreadcrumbsElement* Make(const std::string& name, const std::string& title, bool part = false, bool step = false) {
        // The object gets the pieces an element works with before the BreadcrumbsElement itself is
        // added. A lesson or step carries its Image on the object; a part has it on a Background
        // child instead, and also gets a StepsHolder row. The flags are set after AddComponent, so
        // they have to be in place before the first frame sizes the element.
        auto* o = eng::SceneObject::Create(name, CanvasManager::GetOverlayCanvasGO(), &eng::TypeOf<eng::RectTransform>());
        if (!part) o->AddComponent<eng::Image>();
        o->AddComponent<eng::LayoutElement>();
        if (part) Child(o, "Background")->AddComponent<eng::Image>();
        auto* text = Child(o, "Text")->AddComponent<eng::Text>();
        // Overflow keeps a long title on one line, so the preferred width the tests compare with
        // is that of the whole title.
        text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
        text->text = title;
        if (part) Child(o, "StepsHolder")->AddComponent<eng::HorizontalLayoutGroup>();
        auto* e = o->AddComponent<BreadcrumbsElement>();
        e->isPart = part;
        e->isStep = step;
        return e;
    }
    static eng::SceneObject* Child(eng::SceneObject* parent, const char* name) {
        return eng::SceneObject::Create(name, parent, &eng::TypeOf<eng::RectTransform>());
    }
    static float Width(BreadcrumbsElement* e) { return e->myRectTransform->rect().width; }
};

const char* kLong = "The orbits of the outer planets and what keeps them in place";

TEST_F(ElementTest, TextSizeFollowsTheScreenHeightWithASmallerPrefix) {
    // Sizes are whole numbers cut down from a share of the height. 5% of 1080 is 54, and the
    // prefix's 32 is 3% of 1080 (32.4) without its fraction. At 720 the same shares give 36 and 21
    // (21.6).
    eng::Screen::SetSize(1920, 1080);
    BreadcrumbsElement* e = Make("L1", "Sun");
    e->prefix = "1. ";
    Frames(1);
    EXPECT_EQ(e->myTextElement->text, "<size=32>1. </size>Sun");
    EXPECT_EQ(e->myTextElement->resizeTextMaxSize, 54);
    // Only the screen changes here. The element has to notice it on the next frame and write the
    // prefix's size tag again, since that size is part of the text itself.
    eng::Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(e->myTextElement->text, "<size=21>1. </size>Sun");
    EXPECT_EQ(e->myTextElement->resizeTextMaxSize, 36);
    // The 10 units kept free on both sides are the 20 that the width tests add to the text's
    // preferred width.
    EXPECT_EQ(e->textRect->offsetMin(), (eng::Vector2{10, 0}));
    EXPECT_EQ(e->textRect->offsetMax(), (eng::Vector2{-10, 0}));
}

// On a canvas scaled with the screen, sizes are set in canvas units: the text and the lesson cap
// are the same share of the screen on screen at every size, as the bar around them is.
TEST_F(ElementTest, OnAScaledCanvasTextAndCapAreSharesOfTheScreenAsDrawn) {
    auto* scaler = CanvasManager::GetOverlayCanvasGO()->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    BreadcrumbsElement* lesson = Make("L", kLong);
    lesson->prefix = "1. ";
    BreadcrumbsElement* step = Make("s", "Mars", false, true);
    step->fontSizeInHeightPercentage = 0.02f;
    // Four sizes are 16:9 and give the same canvas height in units. 1000x500 is not: its ratios to
    // the reference are about 0.52 and 0.46, so its canvas is not 1080 units high and a fixed font
    // size would fail there.
    struct Case {
        int width, height;
    } cases[] = {{640, 360}, {1280, 720}, {1600, 900}, {1920, 1080}, {1000, 500}};
    for (const Case& c : cases) {
        eng::Screen::SetSize(c.width, c.height);
        Frames(1);  // the frame of the change already sizes for the new screen
        const float scale = CanvasManager::GetOverlayCanvas()->scaleFactor();
        // Dividing pixels by the scale factor gives canvas units. At 640x360 the scale is 1/3, so
        // the canvas is 1920 by 1080 units.
        const float unitsHigh = static_cast<float>(c.height) / scale, unitsWide = static_cast<float>(c.width) / scale;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(lesson->myTextElement->fontSize, static_cast<int>(0.05f * unitsHigh));
        EXPECT_EQ(step->myTextElement->fontSize, static_cast<int>(0.02f * unitsHigh));
        // The rect is in units, so it is scaled back to pixels before it is compared. At 640x360
        // the cap is 576 units, drawn as 192 pixels, which is 30% of 640.
        EXPECT_NEAR(Width(lesson) * scale, 0.3f * static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(lesson->GetHeaderWidth(), 0.3f * unitsWide, 0.01f);
    }
    // At 16:9 the canvas is 1080 units high: the same sizes in units at every 16:9 screen.
    eng::Screen::SetSize(640, 360);
    Frames(1);
    EXPECT_EQ(lesson->myTextElement->text, "<size=32>1. </size>" + std::string(kLong));
    EXPECT_EQ(lesson->myTextElement->fontSize, 54);
}

// The canvas an element is measured on is found again when it changes: a scaler added later,
// and a move to another canvas, are both followed on the next frame.
TEST_F(ElementTest, TextSizeFollowsAScalerAddedLaterAndAMoveToAnotherCanvas) {
    // Without a scaler one unit is one pixel, so the first size is 5% of 720, or 36. The scaler
    // makes the scale 2/3 and the canvas 1080 units high, which gives 54. The second canvas has no
    // scaler, so the size returns to 36. An element that kept its first canvas or scale would miss
    // one of these steps.
    eng::Screen::SetSize(1280, 720);
    BreadcrumbsElement* e = Make("L", "Sun");
    Frames(1);
    EXPECT_EQ(e->myTextElement->fontSize, 36);
    auto* scaler = CanvasManager::GetOverlayCanvasGO()->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    Frames(1);
    EXPECT_EQ(e->myTextElement->fontSize, 54);
    auto* other = eng::SceneObject::Create("Other", nullptr, &eng::TypeOf<eng::RectTransform>());
    other->AddComponent<eng::Canvas>();
    e->gameObject()->SetParent(other, false);
    Frames(1);
    EXPECT_EQ(e->myTextElement->fontSize, 36);
}

TEST_F(ElementTest, LessonsAreCappedAtThirtyPercentOfTheScreenWidthAndStepsNever) {
    BreadcrumbsElement* lesson = Make("L", kLong);
    BreadcrumbsElement* step = Make("s", kLong, false, true);
    BreadcrumbsElement* shortLesson = Make("M", "Sun");
    Frames(1);
    // The step shares the long title but has no cap, so it tells how wide the text wants to be.
    // The assertion makes sure this is above 384, 30% of a 1280 pixel wide screen; with a shorter
    // title the cap would never come into play and the checks below would show nothing.
    float textWidth = step->myTextElement->preferredWidth();
    ASSERT_GT(textWidth + 20, 384);
    EXPECT_FLOAT_EQ(Width(lesson), 384);
    EXPECT_FLOAT_EQ(lesson->myLayoutElement->preferredWidth_, 384);
    EXPECT_FLOAT_EQ(lesson->GetHeaderWidth(), 384);
    EXPECT_FLOAT_EQ(Width(step), textWidth + 20);
    EXPECT_FLOAT_EQ(step->myLayoutElement->minWidth_, textWidth + 20);
    EXPECT_FLOAT_EQ(Width(shortLesson), shortLesson->myTextElement->preferredWidth() + 20);
}

TEST_F(ElementTest, APartIsAtLeastAsWideAsItsRowOfSteps) {
    BreadcrumbsElement* part = Make("P", "Rocky", true);
    Frames(1);
    ASSERT_NE(part->stepHolder.get(), nullptr);
    // Read after the first frame, because the title's width depends on the font size set there.
    // The row of steps is then made 150 wider than the title, and after that only 5 wide, so each
    // of the two widths gets to be the larger one.
    float title = part->myTextElement->preferredWidth() + 20;
    part->stepHolder->SetSizeDelta({title + 150, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(Width(part), title + 150);
    EXPECT_FLOAT_EQ(part->GetHeaderWidth(), title);  // the header is the title alone
    part->stepHolder->SetSizeDelta({5, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(Width(part), title);
}

TEST_F(ElementTest, SelectionSwitchesColoursFontsAndIndicator) {
    BreadcrumbsElement* e = Make("s", "Mars", false, true);
    auto* indicator = eng::SceneObject::Create("Mark", e->gameObject());
    e->selectIndicator = indicator;
    e->selectedFont = "Bold";
    e->normalFont = "Plain";
    // No frame runs in this test, so both calls have to take effect at once, even on an element
    // that has not been through its first frame.
    e->SetSelected(true);
    EXPECT_TRUE(e->IsSelected());
    EXPECT_EQ(e->myTextElement->color, QorColors::Orange);
    EXPECT_EQ(e->background->color, QorColors::LightGrayedBlue);
    EXPECT_EQ(e->myTextElement->font, "Bold");
    EXPECT_TRUE(indicator->activeSelf());
    e->Unselect();
    EXPECT_EQ(e->myTextElement->color, QorColors::Blue);
    EXPECT_EQ(e->background->color, QorColors::LightBlue);
    EXPECT_EQ(e->myTextElement->font, "Plain");
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(ElementTest, TheStickyPartHeadersBackgroundCoversItsUpperHalf) {
    BreadcrumbsElement* part = Make("FloatingPart", "Rocky", true);
    part->Initialize();
    auto* back = static_cast<eng::RectTransform*>(part->background->transform());
    // The lower edge is anchored at half the parent's height and has no offset from there, so the
    // lower half stays uncovered at whatever height the header has.
    EXPECT_EQ(back->anchorMin(), (eng::Vector2{0, 0.5f}));
    EXPECT_EQ(back->offsetMin(), (eng::Vector2{0, 0}));
}

TEST_F(ElementTest, NamesAreShownLiterallyInRichText) {
    // Stripping tags has to give back the exact name: markup added by LiteralRichText must
    // disappear, while text in the name that looks like a tag must stay. The last two names have a
    // bracket that is never closed and a pair that is no tag.
    for (const std::string name : {"plain", "a<b>c</b>", "x<size=40>y", "<color=red>r</color>", "<", "1 < 2 > 0"})
        EXPECT_EQ(eng::TextGenerator::StripTags(BreadcrumbsElement::LiteralRichText(name)), name) << name;
}

TEST_F(ElementTest, TheLessonFitterSizesWithoutACapAndClicksWithoutADragTest) {
    auto* o = eng::SceneObject::Create("Lesson", CanvasManager::GetOverlayCanvasGO(), &eng::TypeOf<eng::RectTransform>());
    o->AddComponent<eng::LayoutElement>();
    auto* text = Child(o, "Text")->AddComponent<eng::Text>();
    text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    text->text = kLong;
    auto* fitter = o->AddComponent<BreadcrumbsLessonElementFitter>();
    Frames(1);
    // The same 5% of a 720 high screen as for an element, but the long title, which a lesson
    // element cuts at 384, gets its full width here.
    EXPECT_EQ(text->resizeTextMaxSize, 36);
    EXPECT_FLOAT_EQ(static_cast<eng::RectTransform*>(o->transform())->rect().width, text->preferredWidth() + 20);
    // The click comes with no press or drag before it, so the fitter must not wait for either.
    eng::PointerEventData d;
    fitter->OnPointerClick(d);
    EXPECT_TRUE(log.Contains("Click, here, Lesson"));
}

}  // namespace
}  // namespace tomo::test
