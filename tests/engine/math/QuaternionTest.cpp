/*
 * Checks the Quaternion type's conversions to and from Euler angles, axis and angle, and
 * directions, along with interpolation, inverse and equality. Angles are in degrees throughout.
 * The tests share no state, and many walk a table of cases. Three strengths of comparison are
 * used: rotated vectors within a tolerance, quaternions with ==, for which q and -q are the same
 * rotation, and raw float bits where two ways of computing must agree exactly.
 */
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace eng {
namespace {

// The tolerance is absolute and per component, which suits the unit-sized vectors compared here. A
// failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(QuaternionTest, EulerRotatesForwardLeftHanded) {
  struct C {
    Vector3 euler, input, expected;
  };
  // In the last case the x turn takes forward to down, which lies on the y axis, so the y turn
  // that follows leaves it there.
  const C cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{-90, 0, 0}, Vector3::forward, Vector3::up},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{0, 180, 0}, Vector3::right, Vector3::left},
      // Z is applied first, then X, then Y: right -> up (Z) -> forward (X) -> right (Y).
      {{90, 90, 90}, Vector3::right, Vector3::right},
      {{90, 90, 0}, Vector3::forward, Vector3::down},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerComposesYThenXThenZ) {
  const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {80, -30, 270}, {10, 20, 30}};
  for (Vector3 a : angles) {
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    Quaternion composed = Quaternion::Euler(0, a.y, 0) * Quaternion::Euler(a.x, 0, 0) *
                          Quaternion::Euler(0, 0, a.z);
    EXPECT_EQ(Quaternion::Euler(a), composed) << a.ToString();
    Vector3 v{0.3f, -0.5f, 0.8f};
    // The parentheses turn the vector itself one axis at a time, so this checks the order without
    // relying on quaternion products.
    Vector3 stepwise = Quaternion::AngleAxis(a.y, Vector3::up) *
                       (Quaternion::AngleAxis(a.x, Vector3::right) *
                        (Quaternion::AngleAxis(a.z, Vector3::forward) * v));
    ExpectNear(Quaternion::Euler(a) * v, stepwise);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // Every x here lies within 90 degrees of zero (275 is -85). Past that a second triple describes
  // the same rotation, as (100, 0, 0) equals (80, 180, 180), and the angles need not come back as
  // given.
  const Vector3 angles[] = {{0, 0, 0},     {10, 20, 30},   {45, 0, 0},     {0, 270, 0},
                            {350, 10, 5},  {80, 200, 100}, {300, 359, 1},  {15, 90, 180},
                            {275, 45, 315}, {0, 0, 359.5f}};
  for (Vector3 a : angles) {
    Vector3 back = Quaternion::Euler(a).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // The difference is taken around the circle, so 359.9 read back for 0 counts as 0.1 off, not
      // 359.9.
      EXPECT_NEAR(Mathf::DeltaAngle(back[i], a[i]), 0, 2e-2f) << a.ToString() << " -> " << back.ToString();
    }
  }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
  // With x at 90 the y and z turns share one axis and only y - z matters: (90, 30, 40) and (90,
  // 350, 0) are the same rotation. The test therefore compares rotations, not angles.
  Quaternion q = Quaternion::Euler(90, 30, 40);
  Vector3 e = q.eulerAngles();
  EXPECT_EQ(Quaternion::Euler(e), q) << e.ToString();
}

// Reading back some of the angles gives each exactly as reading back all of them does, for
// turns about y alone (zeros of either sign, unnormalised, tiny, overflowing) and others.
TEST(QuaternionTest, SelectedEulerAnglesHaveTheBitsOfTheFullReadBack) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const Quaternion cases[] = {
      {0, 0.6f, 0, 0.8f},    {-0.0f, 0.6f, 0, -0.8f}, {0, -0.6f, -0.0f, 0.8f}, {-0.0f, -1, -0.0f, -0.0f},
      {0, 3, 0, 4},          {0, 1e-8f, 0, 0},        {0, 0, 0, 0},            {0, 3e38f, 0, 3e38f},
      {0, nan, 0, 1},        {0, 0.5f, 0, inf},       {0.1f, 0.6f, 0, 0.8f},   {0, 0.6f, 1e-30f, 0.8f},
      {0.5f, 0.5f, 0.5f, 0.5f}};
  // Float == would take -0 for 0 and would fail for NaN against itself; comparing bits tells the
  // zeros apart and accepts an identical NaN.
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  for (const Quaternion& q : cases) {
    SCOPED_TRACE(q.ToString());
    Vector3 all = q.eulerAngles();
    Vector3 xz = q.eulerAngles(Quaternion::kEulerX | Quaternion::kEulerZ);
    Vector3 x = q.eulerAngles(Quaternion::kEulerX), z = q.eulerAngles(Quaternion::kEulerZ);
    EXPECT_EQ(bits(xz.x), bits(all.x));
    EXPECT_EQ(bits(xz.z), bits(all.z));
    EXPECT_EQ(bits(x.x), bits(all.x));
    EXPECT_EQ(bits(z.z), bits(all.z));
    // An angle that was not asked for comes back as positive zero; -0 would fail here.
    EXPECT_EQ(bits(xz.y), 0u);
  }
}

// Euler angles give the bits of the product of their three turns (y, then x, then z), for turns
// about y alone too: zeros of either sign, angles too small to turn, and turns whose sine or
// cosine is tiny, one or not finite.
TEST(QuaternionTest, EulerHasTheBitsOfTheProductOfItsTurns) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Reference turn about one axis, built from the half angle: 90 degrees gives sine and cosine of
  // 45, about 0.7071 each.
  auto turn = [](float degrees, int axis) {
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    // A zero half angle is passed on as the sine, which keeps the sign of -0. The input 1e-44 also
    // lands here, as its product with Deg2Rad rounds to zero.
    float s = h == 0.0f ? h : std::sin(h), c = h == 0.0f ? 1.0f : std::cos(h);
    Quaternion q{0, 0, 0, c};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
  };
  auto bits = [](Quaternion q) {
    return std::to_string(std::bit_cast<uint32_t>(q.x)) + " " + std::to_string(std::bit_cast<uint32_t>(q.y)) + " " +
           std::to_string(std::bit_cast<uint32_t>(q.z)) + " " + std::to_string(std::bit_cast<uint32_t>(q.w));
  };
  std::vector<float> ys = {0, -0.0f, 1, -1, 90, 180, -180, 360, -360, 720, 1e-40f, 1e30f, 123.456f, inf, -inf, nan};
  // Adds angles from -900 to 895.5 in steps of about 4.5, more than two full turns each way; the i
  // % 7 term shifts them slightly off the even grid.
  for (int i = 0; i < 400; ++i) ys.push_back(-900.0f + 4.5f * static_cast<float>(i) + 0.01f * static_cast<float>(i % 7));
  const float xzs[] = {0, -0.0f, 1e-44f, 30};
  for (float y : ys)
    for (float x : xzs)
      for (float z : xzs) {
        // std::to_string prints six decimals, so 1e-44 and 1e-40 appear as zero in this trace.
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
        // The products must be grouped as y * x first, then z: float rounding makes another
        // grouping differ in the last bits.
        EXPECT_EQ(bits(Quaternion::Euler(x, y, z)), bits(turn(y, 1) * turn(x, 0) * turn(z, 2)));
      }
}

TEST(QuaternionTest, AngleAxisAndBack) {
  Quaternion q = Quaternion::AngleAxis(90, Vector3::up);
  ExpectNear(q * Vector3::forward, Vector3::right);
  float angle;
  Vector3 axis;
  // The axis passed in is not of unit length, yet the angle must come back as 120 and the axis
  // normalised.
  Quaternion::AngleAxis(120, {1, 1, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120, 1e-3f);
  ExpectNear(axis, Vector3{1, 1, 0}.normalized());
  EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, LookRotationPointsForwardKeepingUp) {
  struct C {
    Vector3 forward, up;
  };
  const C cases[] = {{Vector3::right, Vector3::up},
                     {{1, 1, 1}, Vector3::up},
                     {Vector3::back, Vector3::up},
                     {{0, -1, 1}, Vector3::up},
                     {Vector3::up, Vector3::up}};  // up parallel to forward
  for (const auto& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::forward, c.forward.normalized());
    Vector3 up = q * Vector3::up;
    // The resulting up is only required to be perpendicular to forward, since a tilted forward
    // cannot keep the given up exactly. With up parallel to forward, this leaves the roll free.
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0, 1e-4f);
  }
  ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, FromToRotation) {
  // Lengths differ within a pair because only directions count. For right to left many axes would
  // do, so the check is where the vector lands, not which rotation was chosen.
  const Vector3 pairs[][2] = {{Vector3::forward, Vector3::up},
                              {{1, 2, 3}, {-3, 0.5f, 2}},
                              {Vector3::right, Vector3::left},
                              {Vector3::up, Vector3::up}};
  for (const auto& p : pairs)
    ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
}

TEST(QuaternionTest, SlerpHalfwayAndShortestArc) {
  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  // The same rotation as b with all signs flipped. Without taking the shorter arc, halfway would
  // be -135 degrees about y instead of 45.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  // At the midpoint the normalised straight blend meets the arc by symmetry, so Lerp can be held
  // to the Slerp result.
  EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30, 1e-2f);
  // A step of 300 exceeds the 90 degrees between them and must stop at b, not overshoot.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 300), b);
}

TEST(QuaternionTest, InverseUndoesRotationAndEqualityIgnoresSign) {
  Quaternion q = Quaternion::Euler(20, 40, 60);
  EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity);
  Vector3 v{1, 2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));
  // Equality has to stay fine enough to separate rotations one degree apart.
  EXPECT_NE(q, Quaternion::Euler(20, 40, 61));
  EXPECT_EQ(Quaternion{}, Quaternion::identity);
}

}  // namespace
}  // namespace eng
