/*
 * Tests the scalar helpers in Mathf: rounding, wrapping, interpolation, damping and noise. The
 * small case structs are shared between tables, so a field's name does not always fit its use. The
 * damping functions keep their state in a velocity passed by reference, which the tests carry from
 * frame to frame or reset between independent calls. One test also needs a running Engine, because
 * the default time step comes from its clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {

struct Case1 {
  float in, expected;
};

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2.
TEST(MathfTest, RoundsHalfToEven) {
  const Case1 cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
                         {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (auto c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.expected)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  // Zero counts as positive here, so Sign does not return 0 for it.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

struct Case2 {
  float t, length, expected;
};

// The result lies from 0 up to but not including the length: 3 wraps to 0, and -1 becomes 2 and
// not -1.
TEST(MathfTest, RepeatWrapsIntoRange) {
  const Case2 cases[] = {{0, 3, 0}, {3, 3, 0}, {4, 3, 1}, {-1, 3, 2}, {-3, 3, 0}, {7.5f, 2, 1.5f},
                         {-0.5f, 360, 359.5f}};
  for (auto c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << c.t;
}

// A full cycle is twice the length. With length 2, the value 3 is one step into the way back and
// gives 1.
TEST(MathfTest, PingPongBounces) {
  const Case2 cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1},
                         {-1, 2, 1}, {2.5f, 2, 1.5f}};
  for (auto c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-4f) << c.t;
}

TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
  // The fields are reused here: t is the starting angle and length the target. A half turn stays
  // at +180, while 0 to 270 is shorter the other way, as -90.
  const Case2 cases[] = {{0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20},
                         {0, 180, 180}, {0, 270, -90}, {-720, 30, 30}, {1080, 1000, -80}};
  for (auto c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.t, c.length), c.expected, 1e-3f);
  // The result is not wrapped: halfway along the 20-degree turn from 350 is 360, not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-3f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-3f);
  // A step larger than the remaining turn returns the target as given, 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-3f);
}

TEST(MathfTest, InterpolationHelpers) {
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  // Equal ends would mean dividing by zero, and the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // The step is given as a positive size; the direction comes from the target.
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, PowersOfTwo) {
  struct P {
    int v, next, closest;
    bool is;
  };
  // Ties go upwards in closest: 6 is 2 away from both 4 and 8 and gives 8, while 5 is nearer to 4.
  // Zero stays zero and is not a power of two.
  const P cases[] = {{1, 1, 1, true}, {3, 4, 4, false}, {5, 8, 4, false}, {6, 8, 8, false},
                     {64, 64, 64, true}, {100, 128, 128, false}, {0, 0, 0, false}};
  for (auto c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.v), c.next) << c.v;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.is) << c.v;
  }
}

// 600 frames at 60 Hz are ten seconds, more than thirty times the smoothing time of 0.3, so the
// value must have settled.
TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  float velocity = 0, value = 0;
  float previous = value;
  for (int frame = 0; frame < 600; ++frame) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
  EXPECT_NEAR(velocity, 0, 1e-2f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float velocity = 0;
  float value = Mathf::SmoothDamp(0, 100, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(value, 5.0f * 0.1f + 1e-4f);
}

// The checks depend on their order, as each one changes the state of the clock that the next one
// sees.
TEST(MathfTest, SmoothDampLeftWithoutTimeUsesTheEngineFrame) {
  float velocity = 0;
  EXPECT_GT(Mathf::SmoothDamp(1, 10, velocity, 0.3f), 1.0f);  // no engine: a 60 Hz frame
  Engine engine;
  // SmoothDamp writes to velocity, so it is reset to make each call start from rest.
  velocity = 0;
  EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f), 1.0f);  // no frame has run: zero time
  engine.Frame(0.1f);
  // The two calls compared below need a velocity each, or one would start from what the other left
  // behind.
  float explicitVelocity = 0;
  EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f),
            Mathf::SmoothDamp(1, 10, explicitVelocity, 0.3f, Mathf::Infinity, 0.1f));
  Time::SetTimeScale(0);
  engine.Frame(0.1f);
  velocity = 0;
  EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f), 1.0f);  // a paused clock does not move
}

TEST(MathfTest, SmoothDampAngleTakesShortWayRound) {
  float velocity = 0, angle = 350;
  for (int i = 0; i < 600; ++i) angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0, 1e-2f);
  // The angle is left unwrapped and settles near 370, which is why the check above goes through
  // DeltaAngle.
  EXPECT_GT(angle, 350);  // went up through 360, not down through 180
}

TEST(MathfTest, PerlinNoiseIsDeterministicAndBounded) {
  // Gradient noise is zero at whole coordinates, and that lands in the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
  // The limits start at the opposite ends, so that the samples pull them apart.
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float x = i * 0.173f, y = i * 0.091f;
    float n = Mathf::PerlinNoise(x, y);
    ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.35f);  // actually varies
  EXPECT_GT(hi, 0.65f);
  // Continuous: nearby samples are close.
  EXPECT_NEAR(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.301f, 2.7f), 0.01f);
}

}  // namespace
}  // namespace eng
