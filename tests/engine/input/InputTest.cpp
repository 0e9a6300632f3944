/*
 * Feeds scripted keyboard, mouse and touch events into Input and checks what game code would see
 * on each frame. Events wait in the feed, NextFrame closes one frame's group, and each Frames(1)
 * applies the next group. A test can therefore queue several frames first and then step through
 * them, and must step before reading any state.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using InputTest = test::EngineTest;

TEST_F(InputTest, DownAndUpLastExactlyOneFrameAndHeldInBetween) {
    auto& feed = Input::Feed();
    feed.KeyDown("Space");
    // Splits press and release into separate frames; the first Frames(1) below applies only the
    // press, the second only the release.
    feed.NextFrame();
    feed.KeyUp("space");
    EXPECT_FALSE(Input::GetKey("space"));  // nothing applies before the next frame
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey("space"));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeyNamesAndAliasesAgree) {
    // Mixed case and short forms are deliberate: "Enter" must reach Return and "esc" must reach
    // "escape".
    Input::Feed().KeyDown("Enter");
    Input::Feed().KeyDown("esc");
    Input::Feed().KeyDown("a");
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::KeyName(KeyCode::Alpha3), "3");
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);  // "a" is left
}

TEST_F(InputTest, MouseButtonsPositionWheelAndText) {
    auto& feed = Input::Feed();
    feed.PointerMove({10, 20});
    feed.PointerButton(0, true);
    feed.Wheel({0, 3});
    feed.Text("hé");
    feed.NextFrame();
    feed.PointerMove({15, 22});
    feed.PointerButton(0, false);
    Frames(1);
    // The position is still the first frame's, although the move to {15, 22} is already queued.
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(Input::inputString(), "hé");
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Wheel movement and typed text belong to one frame and are cleared on the next, while the
    // pointer position persists.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::inputString(), "");
    // The pointer went from x 10 to 15, and the axis reports that step of 5 as 0.5, a tenth of the
    // pixels.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.5f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndLeaveAfterEnding) {
    auto& feed = Input::Feed();
    feed.TouchEvent(3, TouchPhase::Began, {100, 100});
    feed.NextFrame();
    // This second call queues a frame without touch events, in which the resting finger must
    // report Stationary.
    feed.NextFrame();
    feed.TouchEvent(3, TouchPhase::Moved, {110, 90});
    feed.NextFrame();
    feed.TouchEvent(3, TouchPhase::Ended, {110, 90});
    std::vector<TouchPhase> phases;
    // Four frames hold the touch; the fifth must find it gone, so phases gets four entries from
    // five steps.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        if (Input::touchCount() == 1) phases.push_back(Input::GetTouch(0).phase);
        // Index 2 is the Moved frame: from {100, 100} to {110, 90} gives {10, -10}.
        if (i == 2) {
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
            EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ANewEngineStartsWithNothingHeld) {
    Input::Feed().KeyDown("x");
    Frames(1);
    EXPECT_TRUE(Input::GetKey("x"));
    // Destroys the old engine before building the new one; assigning alone would construct the
    // second while the first was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(Input::GetKey("x"));
}

}  // namespace
}  // namespace eng
