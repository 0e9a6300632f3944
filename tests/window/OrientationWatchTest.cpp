// The window's turn between portrait and landscape: told once, when a resize has settled in the
// other orientation; never for sizes that pass by during a drag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/OrientationWatch.h"

namespace eng::window {
namespace {

struct Resize {
    int width, height;
    double at;
};

// The times (in seconds) at which the watch, polled every 1/60 s up to `until`, tells a turn.
std::vector<double> TurnsOf(const std::vector<Resize>& resizes, double until) {
    OrientationWatch watch;
    watch.Reset(1280, 720);
    std::vector<double> turns;
    size_t next = 0;
    for (int frame = 0; frame / 60.0 <= until; ++frame) {
        double now = frame / 60.0;
        for (; next < resizes.size() && resizes[next].at <= now; ++next)
            watch.Resized(resizes[next].width, resizes[next].height, resizes[next].at);
        if (watch.Turned(now)) turns.push_back(now);
    }
    return turns;
}

TEST(OrientationWatch, TellsATurnOnceWhenTheSizeSettles) {
    struct Case {
        const char* what;
        std::vector<Resize> resizes;
        std::vector<double> turns;  // within a frame
    } cases[] = {
        {"one resize to portrait", {{720, 1280, 1.0}}, {1.4}},
        {"a drag across the square, a size every 20 ms",
         {{1100, 800, 1.0}, {900, 1000, 1.02}, {800, 1100, 1.04}, {720, 1280, 1.06}}, {1.46}},
        {"a drag that pauses in portrait, then goes on in portrait", {{800, 1000, 1.0}, {720, 1280, 2.0}}, {1.4}},
        {"a drag into portrait and back before it settles", {{800, 1000, 1.0}, {1000, 800, 1.2}}, {}},
        {"landscape sizes only", {{1920, 1080, 1.0}, {1024, 768, 2.0}}, {}},
        {"the square counts as landscape", {{900, 900, 1.0}}, {}},
        {"portrait, then back to landscape", {{720, 1280, 1.0}, {1280, 720, 3.0}}, {1.4, 3.4}},
    };
    for (const Case& c : cases) {
        std::vector<double> turns = TurnsOf(c.resizes, 5);
        ASSERT_EQ(turns.size(), c.turns.size()) << c.what;
        for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], c.turns[i], 1.0 / 60 + 1e-9) << c.what;
    }
}

TEST(OrientationWatch, AResetSizeIsSettled) {
    OrientationWatch watch;
    watch.Reset(1280, 720);
    watch.Resized(720, 1280, 0);
    watch.Reset(720, 1280);  // a size asked for: whoever asked lays out for it
    EXPECT_FALSE(watch.Turned(10));
    watch.Resized(1280, 720, 11);
    EXPECT_FALSE(watch.Turned(11.3));
    EXPECT_TRUE(watch.Turned(11.5));
    EXPECT_FALSE(watch.Turned(20));
}

}  // namespace
}  // namespace eng::window
