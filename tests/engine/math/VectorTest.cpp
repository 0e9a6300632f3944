#include <gtest/gtest.h>

#include "engine/math/Vector4.h"

namespace eng {
namespace {

TEST(VectorTest, EqualityToleratesTinyDifferences) {
  EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3.000001f}));
  EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 3.0001f}));
  EXPECT_EQ((Vector2{1, 2}), (Vector2{1.000001f, 2}));
}

TEST(VectorTest, ConstantsAndConversions) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::up + Vector3::down, Vector3::zero);
  Vector3 widened = Vector2{1, 2};
  EXPECT_EQ(widened, (Vector3{1, 2, 0}));
  Vector2 dropped = Vector3{1, 2, 3};
  EXPECT_EQ(dropped, (Vector2{1, 2}));
  Vector4 v4 = Vector3{1, 2, 3};
  EXPECT_EQ(v4, (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(Vector4::FromVector3({1, 2, 3}, 1), (Vector4{1, 2, 3, 1}));
  Vector3 designated{.x = 1, .z = 2};
  EXPECT_EQ(designated.y, 0.0f);
  EXPECT_EQ((Vector3{1, 2, 3}).ToString(), "(1.00, 2.00, 3.00)");
  EXPECT_EQ((Vector2{-0.5f, 2}).ToString(), "(-0.50, 2.00)");
}

TEST(VectorTest, NormalizeTreatsTinyVectorsAsZero) {
  EXPECT_EQ((Vector3{0, 3, 4}).normalized(), (Vector3{0, 0.6f, 0.8f}));
  EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero);
  Vector2 v{3, 4};
  v.Normalize();
  EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
}

TEST(VectorTest, AnglesAreInDegrees) {
  struct C {
    Vector3 from, to;
    float angle, signedAboutUp;
  };
  const C cases[] = {{Vector3::forward, Vector3::right, 90, 90},
                     {Vector3::right, Vector3::forward, 90, -90},
                     {Vector3::forward, Vector3::back, 180, 180},
                     {Vector3::forward, {1, 0, 1}, 45, 45},
                     {Vector3::zero, Vector3::up, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f);
  }
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90, 1e-3f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(VectorTest, ProjectionsAndReflection) {
  Vector3 v{2, 3, 4};
  EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), (Vector3{0, 3, 0}));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), (Vector3{2, 0, 4}));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), (Vector3{0, 0, 2}));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), (Vector3{0, 0, 1}));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 4), (Vector3{4, 0, 0}));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 4), (Vector3{1, 0, 0}));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, {10, 0, 0}, 2), (Vector3{10, 0, 0}));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 2, 2}), (Vector3{2, 4, 6}));
}

TEST(VectorTest, SlerpRotatesDirectionAndLerpsLength) {
  Vector3 mid = Vector3::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(mid, {1, 0, 1}), 0, 1e-2f);
  Vector3 opposite = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward), 0, 1e-4f);
}

TEST(VectorTest, RotateTowardsLimitsTurnAndLength) {
  Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right * 5, 45 * Mathf::Deg2Rad, 1);
  EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45, 1e-2f);
  EXPECT_NEAR(r.magnitude(), 2, 1e-4f);
}

TEST(VectorTest, OrthoNormalizeMakesOrthonormalBasis) {
  Vector3 n{0, 2, 0}, t{1, 1, 0}, b{1, 1, 1};
  Vector3::OrthoNormalize(n, t, b);
  EXPECT_EQ(n, Vector3::up);
  EXPECT_EQ(t, Vector3::right);
  EXPECT_EQ(b, Vector3::forward);
}

TEST(VectorTest, SmoothDampReachesTarget) {
  Vector3 velocity, pos;
  Vector3 target{3, -2, 5};
  for (int i = 0; i < 600; ++i) pos = Vector3::SmoothDamp(pos, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_EQ(pos, target);
}

}  // namespace
}  // namespace eng
