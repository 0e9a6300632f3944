// The window's frame steps: the target rate and the clamp of measured time.
#include <gtest/gtest.h>

#include "engine/window/FrameClock.h"

namespace eng::window {
namespace {

TEST(FrameClock, TargetRateDefaultsTo60) {
    EXPECT_EQ(FrameClock::TargetRate(-1), 60);
    EXPECT_EQ(FrameClock::TargetRate(0), 60);
    EXPECT_EQ(FrameClock::TargetRate(30), 30);
}

TEST(FrameClock, MeasuredStepsAreClampedToTheMaximum) {
    struct Case { double seconds; float max; float step; } cases[] = {
        {0.016, 1.0f / 3, 0.016f}, {2.5, 1.0f / 3, 1.0f / 3}, {-0.01, 1.0f / 3, 0}, {0.1, 0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FrameClock::Clamp(c.seconds, c.max), c.step) << c.seconds;
}

}  // namespace
}  // namespace eng::window
