// Scroll arrows (visibility, step, hold, glide), the scroll helpers and the colour picker's grid.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Layout.h"
#include "panels/widgets/controls/UIColorPicker.h"
#include "panels/widgets/scroll/ScrollHelpers.h"
#include "panels/widgets/scroll/UIScrollIndicator.h"
#include "tests/panels/widgets/WidgetFixture.h"

namespace tomo::test {
namespace {

// Drives a scroll indicator against a real ScrollRect, then the two scroll helpers, and lastly the
// colour picker's grid sizing. The scroll tests call Build first, which leaves the position at 0,
// then call the indicator's press and click methods directly and let frames pass so that glides
// and holds advance. The picker tests use a fixture of their own that builds the grid and its
// buttons before the picker is added.
class ScrollArrowTest : public WidgetTest {
protected:
    // A view of 100 x 100 over content `height` tall: one step is 100 / (height - 100).
    void Build(float height) {
        auto* view = Rect("View", nullptr, {100, 100});
        content = Rect("Content", view->gameObject(), {100, height});
        // Anchors and pivot share the top left corner, so the content keeps its given size instead
        // of stretching with the view.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // Clamped and without inertia, the content does not drift on by itself, so a change of
        // position comes from the indicator, a helper or the test.
        scroll->movementType = eng::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        auto* arrow = Rect("Arrow", nullptr, {20, 20});
        indicator = arrow->gameObject()->AddComponent<UIScrollIndicator>();
        indicator->scroller = scroll;
        // The frame runs with the scroller already assigned; the start position is set after it,
        // so nothing in that first frame can move it.
        Frames(1);
        scroll->SetVerticalNormalizedPosition(0);
    }
    float Position() const { return scroll->verticalNormalizedPosition(); }

    eng::RectTransform* content = nullptr;
    eng::ScrollRect* scroll = nullptr;
    UIScrollIndicator* indicator = nullptr;
};

TEST_F(ScrollArrowTest, DefaultLimitsAlwaysShowTheArrowOthersHideAtAndBeyondThem) {
    Build(500);
    struct Case {
        float below, above, position;
        bool shown;
    };
    // The limits themselves count as hidden: with 0 as the lower limit, position 0 hides the arrow
    // and 0.01 shows it; with 0.9 as the upper one, 0.9 already hides it.
    const Case cases[] = {
        {-1, 1, 0, true}, {-1, 1, 1, true}, {-1, 1, 0.5f, true},  // the defaults are open ends
        {0, 1, 0, false}, {0, 1, 0.01f, true}, {0, 1, 1, true},
        {-1, 0.9f, 0.9f, false}, {-1, 0.9f, 0.95f, false}, {-1, 0.9f, 0.5f, true},
    };
    for (const Case& c : cases) {
        indicator->inactiveBelow = c.below;
        indicator->inactiveAbove = c.above;
        EXPECT_EQ(indicator->ShownAt(c.position), c.shown) << c.below << " " << c.above << " " << c.position;
    }
    // The last case's limits, -1 and 0.9, are still set and the position is still 0, which lies
    // between them, so the arrow is shown.
    Frames(1);
    EXPECT_EQ(indicator->myGroup->alpha, 1);
    // A disabled scroller hides the arrow whatever the limits say, and the group must stop taking
    // input as well as turn transparent.
    scroll->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(indicator->myGroup->alpha, 0);
    EXPECT_FALSE(indicator->myGroup->interactable);
}

TEST_F(ScrollArrowTest, AClickGlidesOneViewAndASecondClickInTheGlideAddsAStep) {
    Build(500);  // one step: 0.25
    indicator->Clicked();
    EXPECT_FLOAT_EQ(indicator->incrementPercentage, 0.25f);
    Frames(25);  // half way: the eased glide is at its middle
    EXPECT_NEAR(Position(), 0.125f, 0.02f);
    Frames(30);
    EXPECT_NEAR(Position(), 0.25f, 1e-4f);
    // The first glide has ended after 55 frames, so this reset is not overwritten by it.
    scroll->SetVerticalNormalizedPosition(0);
    indicator->Clicked();
    Frames(10);
    indicator->Clicked();  // still gliding: two steps from the first destination's start
    // The second step is added to the destination: 0.25 + 0.25 = 0.5. Added to the position, which
    // is still short of 0.25 after ten frames, it would fall below that.
    EXPECT_FLOAT_EQ(indicator->destNorm, 0.5f);
    Frames(60);
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);
    // Four more steps from 0.5 would lead to 1.5.
    for (int i = 0; i < 4; ++i) indicator->Clicked();
    Frames(60);
    EXPECT_NEAR(Position(), 1, 1e-4f);  // clamped at the end
}

TEST_F(ScrollArrowTest, HoldingScrollsOneViewASecondAfterAShortWaitAndIsNoClick) {
    Build(500);
    indicator->PressedDown();
    Frames(20);  // a third of a second: not yet held
    EXPECT_FLOAT_EQ(Position(), 0);
    Frames(40);
    EXPECT_GT(Position(), 0.05f);
    // Full speed is 0.25 a second, so this bound allows less than 0.7 of the second that has
    // passed: the wait has to be taken off the distance scrolled.
    EXPECT_LT(Position(), 0.25f * 0.7f);
    indicator->PressedUp();
    // Taken after the release, so the 60 frames that follow would show a glide started by the
    // click as well as a hold that went on.
    float before = Position();
    indicator->Clicked();  // the release of a hold
    Frames(60);
    EXPECT_FLOAT_EQ(Position(), before);
}

TEST_F(ScrollArrowTest, ContentThatFitsItsViewHasNoStep) {
    // The step formula would give 100 / (80 - 100) = -5 here, and content as tall as its view
    // would divide by zero.
    Build(80);
    indicator->Clicked();
    Frames(60);
    EXPECT_FALSE(std::isnan(Position()));
    EXPECT_FLOAT_EQ(indicator->incrementPercentage, 0.1f);
    EXPECT_FLOAT_EQ(indicator->tween, -1);
}

TEST_F(ScrollArrowTest, WithoutAScrollerItLogsAndDisablesItself) {
    // The scroller is left null through the first frame, which is when the indicator has to notice
    // it.
    auto* arrow = Rect("Lonely", nullptr, {20, 20})->gameObject()->AddComponent<UIScrollIndicator>();
    Frames(1);
    EXPECT_TRUE(log.Contains("No scroller set in the indicator, disabling self."));
    EXPECT_FALSE(arrow->enabled());
}

TEST_F(ScrollArrowTest, ScrollHelpersHoldAPositionAndSizeTheHolder) {
    Build(500);
    auto* force = scroll->gameObject()->AddComponent<ForceScrollToInitialPosition>();
    force->initialPosition = {0, 0.5f};
    // Three frames and the one below stay within the ten for which the position is held; ten more
    // go past them.
    Frames(3);
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);  // still held
    Frames(10);
    scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_NEAR(Position(), 0, 1e-4f);  // ten frames, then free

    auto* list = Rect("List", nullptr, {100, 10});
    auto* child = Rect("Row", nullptr, {100, 40});
    auto* adjuster = list->gameObject()->AddComponent<ScrollSizeAdjuster>();
    list->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    adjuster->baseForSizeOfChildren = child;
    adjuster->numberOfActiveChildren = 3;
    // The spacing is a share of the row's height: 0.25 * 40 = 10 for each of the three rows, 150
    // in total.
    adjuster->spacingAsPercentageOfChildren = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(list->rect().height, (40 + 10) * 3);
    // A height of 0 must not collapse the list; it keeps the 150 computed before.
    child->SetSizeDelta({100, 0});  // an empty child: no size
    Frames(1);
    EXPECT_FLOAT_EQ(list->rect().height, 150);
}

// Builds a picker 400 wide over a grid 50 tall, so a changed height shows that the picker resized
// the grid.
class ColourPickerGridTest : public WidgetTest {
protected:
    UIColorPicker* Picker(int colours, int columns) {
        auto* panel = Rect("Picker", nullptr, {400, 400});
        auto* gridRect = Rect("ColorPickerButtons", panel->gameObject(), {400, 50});
        grid = gridRect->gameObject()->AddComponent<eng::GridLayoutGroup>();
        grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        for (int i = 0; i < colours; ++i) {
            auto* b = Rect("ColorBtn" + std::to_string(i), gridRect->gameObject(), {10, 10});
            // The red channel encodes the button's index, which lets a test tell from the colour
            // which button reported.
            b->gameObject()->AddComponent<eng::Image>()->color = {0.1f * static_cast<float>(i), 0, 0, 1};
            buttons.push_back(b->gameObject()->AddComponent<eng::Button>());
        }
        // Added after the buttons, so they are all in place when the picker first runs; the two
        // frames then let it and the layout settle before sizes are read.
        auto* picker = panel->gameObject()->AddComponent<UIColorPicker>();
        Frames(2);
        return picker;
    }
    eng::GridLayoutGroup* grid = nullptr;
    std::vector<eng::Button*> buttons;
};

TEST_F(ColourPickerGridTest, TenColoursInFourColumnsMakeThreeRowsOfSquareCells) {
    UIColorPicker* picker = Picker(10, 4);
    EXPECT_EQ(picker->colorsCount, 10);
    // The width is shared by the columns, 400 / 4 = 100, and the height of a cell follows it. Ten
    // colours in fours need three rows, the last one partly filled, hence 300.
    EXPECT_EQ(grid->cellSize, (eng::Vector2{100, 100}));
    EXPECT_FLOAT_EQ(picker->gridTransform->rect().height, 300);
    eng::Color picked;
    picker->SetListenerForPick([&](eng::Color c) { picked = c; });
    buttons[3]->onClick.Invoke();
    EXPECT_FLOAT_EQ(picked.r, 0.3f);
}

TEST_F(ColourPickerGridTest, NoColumnsLeaveTheGridAlone) {
    UIColorPicker* picker = Picker(3, 0);
    EXPECT_EQ(grid->cellSize, (eng::Vector2{100, 100}));  // the grid's own default
    EXPECT_FLOAT_EQ(picker->gridTransform->rect().height, 50);
    // Zero columns must give zero rows, not a division by zero.
    EXPECT_EQ(UIColorPicker::Rows(3, 0), 0);
}

}  // namespace
}  // namespace tomo::test
