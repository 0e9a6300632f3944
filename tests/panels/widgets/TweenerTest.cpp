// The easing curves, with their inputs clamped to 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panels/widgets/motion/Tweener.h"

namespace tomo::test {
namespace {

// Checks three easing curves against known values, then the shape of the senoidal one across its
// range. The curves are pure functions of progress, so the tests need no engine or fixture.
TEST(Tweener, CurveValues) {
    struct Case {
        float p, quadratic, inverse, senoidal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At 0.25 the quadratic curve gives 0.25 * 0.25 = 0.0625, its inverse the square root, 0.5,
    // and the senoidal one (1 - cos(45 degrees)) / 2 = 0.1464466.
    const Case cases[] = {
        {0, 0, 0, 0},
        {0.25f, 0.0625f, 0.5f, 0.1464466f},
        {0.5f, 0.25f, 0.7071068f, 0.5f},
        {0.75f, 0.5625f, 0.8660254f, 0.8535534f},
        {1, 1, 1, 1},
        {-3, 0, 0, 0},    // below 0: the value at 0
        {7, 1, 1, 1},     // above 1: the value at 1
        {nan, 0, 0, 0},   // a zero-length animation's 0/0 starts it
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Tweener::QuadraticTween(c.p), c.quadratic, 1e-6f) << c.p;
        EXPECT_NEAR(Tweener::InverseQuadraticTween(c.p), c.inverse, 1e-6f) << c.p;
        EXPECT_NEAR(Tweener::SenoidalTween(c.p), c.senoidal, 1e-6f) << c.p;
    }
}

TEST(Tweener, SenoidalCurveRisesMonotonouslyAndIsSymmetric) {
    // Below the curve's range, so the first comparison passes.
    float last = -1;
    for (int i = 0; i <= 100; ++i) {
        float p = static_cast<float>(i) / 100;
        float v = Tweener::SenoidalTween(p);
        EXPECT_GE(v, last) << p;
        EXPECT_NEAR(v + Tweener::SenoidalTween(1 - p), 1, 1e-6f) << p;
        last = v;
    }
}

}  // namespace
}  // namespace tomo::test
