/*
 * Exercises AnimationCurve as an interpolator and as an editable list of keys. A Keyframe is
 * written as time, value, incoming tangent and outgoing tangent. Evaluate blends between
 * neighbouring keys, while the wrap modes decide what happens outside their range. The editing
 * tests rely on the keys staying sorted by time, since they address them by index.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {

TEST(AnimationCurveTest, EvaluatesKeysExactly) {
  // The tangents and the spacing are uneven on purpose: at a key's own time they must have no
  // influence.
  AnimationCurve curve{{0, 1, 0, 2}, {1, 3, -1, 4}, {2.5f, -2, 0, 0}};
  for (const Keyframe& k : curve.keys) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value);
}

TEST(AnimationCurveTest, LinearCurveInterpolatesLinearly) {
  AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
  struct C {
    float t, v;
  };
  // The slope is 5 per unit, so 1.5 gives 10 + 0.5 * 5 = 12.5.
  const C cases[] = {{1, 10}, {1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20},
                     {0, 10}, {5, 20}};  // held outside the range
  for (auto c : cases) EXPECT_NEAR(line.Evaluate(c.t), c.v, 1e-4f) << c.t;
}

TEST(AnimationCurveTest, EaseInOutAndConstant) {
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  // With t = 0.25, 3t² - 2t³ is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);  // flat ends: smoothstep
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 4, 7).Evaluate(2), 7);
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
  // A single key gives its value at any time. The extra parentheses keep the macro from splitting
  // the braces at the comma.
  EXPECT_FLOAT_EQ((AnimationCurve{{2, 5}}).Evaluate(-10), 5);
}

TEST(AnimationCurveTest, SteppedTangentHoldsValue) {
  const float inf = Mathf::Infinity;
  // An infinite tangent turns off blending, so the first value holds right up to the second key.
  AnimationCurve step{{0, 1, 0, inf}, {1, 2, inf, 0}};
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 2);
}

TEST(AnimationCurveTest, WrapModes) {
  struct C {
    WrapMode mode;
    float t, expected;
  };
  // Line from (0,0) to (2,2), sampled outside its range.
  const C cases[] = {
      {WrapMode::Clamp, 3, 2},        {WrapMode::Clamp, -1, 0},
      {WrapMode::ClampForever, 7, 2}, {WrapMode::Default, -3, 0},
      {WrapMode::Loop, 3, 1},         {WrapMode::Loop, -0.5f, 1.5f},
      {WrapMode::Loop, 4.5f, 0.5f},   {WrapMode::PingPong, 3, 1},
      {WrapMode::PingPong, 4.5f, 0.5f}, {WrapMode::PingPong, -0.5f, 0.5f},
  };
  for (auto c : cases) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 2);
    line.preWrapMode = line.postWrapMode = c.mode;
    EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-4f) << static_cast<int>(c.mode) << " t=" << c.t;
  }
}

TEST(AnimationCurveTest, KeyEditingKeepsOrder) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(3, 30), 1);
  EXPECT_EQ(curve.AddKey(2, 20), 1);
  // A second key at an occupied time is refused with -1 and the list stays as it was.
  EXPECT_EQ(curve.AddKey(2, 99), -1);
  EXPECT_EQ(curve.length(), 3);
  // Moving the key from time 1 to time 4 re-sorts the list to 2, 3, 4, so the key's index becomes
  // 2.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{4, 40}), 2);
  EXPECT_FLOAT_EQ(curve.keys[0].time, 2);
  EXPECT_FLOAT_EQ(curve.keys[2].value, 40);
  // Moving onto an occupied time keeps the old time.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 25}), 0);
  EXPECT_FLOAT_EQ(curve.keys[0].time, 2);
  EXPECT_FLOAT_EQ(curve.keys[0].value, 25);
  curve.RemoveKey(1);
  EXPECT_EQ(curve.length(), 2);
  curve.RemoveKey(7);  // ignored
  EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurveTest, SmoothTangentsAveragesNeighbourSlopes) {
  AnimationCurve curve{{0, 0}, {1, 1}, {2, 3}};
  // The slopes on either side are 1 and 2; weight 0 gives their plain mean, 1.5.
  curve.SmoothTangents(1, 0);
  EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.5f);
  EXPECT_FLOAT_EQ(curve.keys[1].outTangent, 1.5f);
}

}  // namespace
}  // namespace eng
