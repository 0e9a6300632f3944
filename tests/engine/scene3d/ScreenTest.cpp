/*
 * Checks how Screen keeps a list of offered resolutions and answers requests for a size. Screen is
 * reached through static calls alone, so each test sets the list it needs before it reads or
 * requests a size.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/cameras/Screen.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using ScreenTest = test::EngineTest;

TEST_F(ScreenTest, AGivenListIsOfferedSortedWithTheLargestLast) {
    // The entry with width 0 is dropped, so three of the four remain, and 1366x768 moves between
    // the other two.
    Screen::SetResolutions({{1920, 1080, 60}, {800, 600, 60}, {0, 500, 60}, {1366, 768, 60}});
    auto list = Screen::resolutions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().width, 800);
    EXPECT_EQ(list.back().width, 1920);
    EXPECT_EQ(list.back().height, 1080);
    Screen::SetResolutions({});
    EXPECT_EQ(Screen::resolutions().back().width, 1920);  // the fixed list again
    EXPECT_EQ(Screen::resolutions().size(), 5u);
}

struct Request {
    int width, height;
    bool full;
    int expectWidth, expectHeight;
};

class ScreenRequest : public ScreenTest, public ::testing::WithParamInterface<Request> {};

TEST_P(ScreenRequest, IsClampedToTheLargestOfferedAndCounted) {
    Screen::SetResolutions({{800, 600, 60}, {1366, 768, 60}});
    const Request& r = GetParam();
    // The counter outlives Reset, so the test compares it with its earlier value and not with a
    // fixed number.
    int before = Screen::resolutionRequests();
    Screen::SetResolution(r.width, r.height, r.full);
    EXPECT_EQ(Screen::width(), r.expectWidth);
    EXPECT_EQ(Screen::height(), r.expectHeight);
    EXPECT_EQ(Screen::fullScreen(), r.full);
    EXPECT_EQ(Screen::resolutionRequests(), before + 1);
}

// Width and height are clamped separately: 1920x600 becomes 1366x600, although no such size is
// offered. The lower limit is 1, so -5x0 becomes 1x1.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenRequest,
                         ::testing::Values(Request{50000, 50000, true, 1366, 768}, Request{1024, 768, false, 1024, 768},
                                           Request{1920, 600, false, 1366, 600}, Request{-5, 0, false, 1, 1}));

TEST_F(ScreenTest, ResetKeepsCountingRequestsAndForgetsTheList) {
    Screen::SetResolutions({{640, 480, 60}});
    Screen::SetResolution(640, 480, true);
    int requests = Screen::resolutionRequests();
    Screen::Reset();
    EXPECT_EQ(Screen::resolutionRequests(), requests);
    EXPECT_FALSE(Screen::fullScreen());
    // 1920 comes from the fixed list; 640 here would mean that the list set above survived.
    EXPECT_EQ(Screen::resolutions().back().width, 1920);
}

}  // namespace
}  // namespace eng
