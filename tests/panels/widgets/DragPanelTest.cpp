// Dragging a panel by its grip: the click threshold, the clamp inside the parent and the messages.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/widgets/motion/DragPanel.h"
#include "panels/widgets/motion/DragReceivers.h"
#include "tests/panels/widgets/WidgetFixture.h"

namespace tomo::test {
namespace {

class DragPanelTest : public WidgetTest {
protected:
    DragPanelTest() {
        panel = Rect("Panel", nullptr, {200, 100});
        grip = Rect("Grip", panel->gameObject(), {200, 20});
        button = grip->gameObject()->AddComponent<eng::Button>();
        drag = grip->gameObject()->AddComponent<DragPanel>();
        auto* target = Rect("Close", panel->gameObject(), {20, 20});
        closeButton = target->gameObject()->AddComponent<eng::Button>();
        auto* receiver = target->gameObject()->AddComponent<OnDragDeactivateButton>();
        receiver->targetButton = closeButton;
        drag->messageTargets.emplace_back(target->gameObject());
        drag->messageTargets.emplace_back(nullptr);  // empty targets are skipped
        Frames(1);
    }
    // Presses at the screen centre and drags by `steps` moves of `step` pixels.
    void Drag(eng::Vector2 step, int steps) {
        d = {};
        d.position = {400, 300};
        drag->OnPointerDown(d);
        for (int i = 0; i < steps; ++i) {
            d.delta = step;
            d.position = d.position + step;
            drag->OnDrag(d);
        }
    }
    float X() const { return panel->localPosition().x; }

    eng::RectTransform* panel = nullptr;
    eng::RectTransform* grip = nullptr;
    eng::Button* button = nullptr;
    eng::Button* closeButton = nullptr;
    DragPanel* drag = nullptr;
    eng::PointerEventData d;
};

TEST_F(DragPanelTest, ShortDragsStillClickLongOnesDoNotUntilAFrameAfterTheRelease) {
    struct Case {
        float pixels;
        bool clickable;
    };
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    for (Case c : {Case{10, true}, Case{20, false}}) {
        clicks = 0;
        Drag({c.pixels / 2, 0}, 2);
        EXPECT_EQ(button->interactable(), c.clickable) << c.pixels;
        drag->OnPointerUp(d);
        EXPECT_EQ(clicks, c.clickable ? 1 : 0) << c.pixels;
        EXPECT_EQ(button->interactable(), c.clickable) << c.pixels;
        Frames(1);
        EXPECT_TRUE(button->interactable()) << c.pixels;
    }
}

// Through the event system, whose first drag event comes only past its 10-pixel threshold: the
// travel before it counts too, so five 4-pixel moves are a 20-pixel drag, not a click.
TEST_F(DragPanelTest, ThroughThePointerTheTravelBeforeTheFirstDragEventCounts) {
    canvasObject->AddComponent<eng::GraphicRaycaster>();
    grip->gameObject()->AddComponent<eng::Image>();
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    Frames(1);
    struct Case {
        int moves;
        bool clicks;
    };
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    for (Case c : {Case{5, false}, Case{3, true}}) {
        clicks = 0;
        eng::Vector2 at{400, 300};
        events->PointerDown(at);
        for (int i = 0; i < c.moves; ++i) events->PointerMove(at = at + eng::Vector2{4, 0});
        EXPECT_NEAR(drag->dragDelta, 4.0f * c.moves, 1e-3f) << c.moves;
        events->PointerUp(at);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.moves;
        panel->SetLocalPosition({0, 0, 0});  // back under the centre for the next case
        Frames(1);
    }
}

TEST_F(DragPanelTest, ThePanelFollowsThePointerAndStaysInsideItsParent) {
    Drag({30, 0}, 1);
    EXPECT_FLOAT_EQ(X(), 30);
    drag->OnPointerUp(d);
    Drag({100, 100}, 10);  // far beyond the top right corner
    EXPECT_FLOAT_EQ(X(), 400 - 100);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 300 - 50);
    drag->OnPointerUp(d);
    Drag({-100, -100}, 20);
    EXPECT_FLOAT_EQ(X(), -400 + 100);
    EXPECT_FLOAT_EQ(panel->localPosition().y, -300 + 50);
}

TEST_F(DragPanelTest, TargetsHearTheStartAtTheFirstDragAndTheEndAFrameAfterTheRelease) {
    drag->OnPointerDown(d);
    EXPECT_TRUE(closeButton->enabled());
    Drag({1, 0}, 1);
    EXPECT_TRUE(drag->dragging);
    EXPECT_FALSE(closeButton->enabled());
    drag->OnPointerUp(d);
    EXPECT_FALSE(drag->dragging);
    EXPECT_FALSE(closeButton->enabled());
    Frames(1);
    EXPECT_TRUE(closeButton->enabled());
}

TEST_F(DragPanelTest, APressWithoutADragSendsNothing) {
    closeButton->SetEnabled(false);
    drag->OnPointerDown(d);
    drag->OnPointerUp(d);
    Frames(2);
    EXPECT_FALSE(closeButton->enabled());  // no "OnDragEnd" turned it back on
}

}  // namespace
}  // namespace tomo::test
