/*
 * Tests Matrix4x4: its storage order, inverse, transform composition and the projection matrices.
 * Most tests build a matrix from known parts and check it by transforming points, or by
 * multiplying it back to the identity. ExpectNear compares whole matrices with a tolerance,
 * because products and inverses gather rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace eng {
namespace {

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

// Values fill the columns in turn, which makes the bottom row 3, 0, 1, 5. An inverse that assumed
// the usual 0, 0, 0, 1 would fail on it. The matrix has to stay invertible for the inverse test.
Matrix4x4 General() {
  Matrix4x4 m;
  const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, -2, 0, 5};
  for (int i = 0; i < 16; ++i) m.m[i] = values[i];
  return m;
}

TEST(MatrixTest, StorageIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
  // An element sits at column * 4 + row, so the x translation in row 0 of column 3 is at index 12.
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
  EXPECT_EQ(t.GetRow(1), (Vector4{0, 1, 0, 2}));
  Matrix4x4 s = Matrix4x4::identity;
  s.SetRow(3, {1, 2, 3, 4});
  EXPECT_EQ(s(3, 2), 3.0f);
  s.SetColumn(0, {9, 8, 7, 6});
  EXPECT_EQ(s(2, 0), 7.0f);
}

TEST(MatrixTest, InverseTimesMatrixIsIdentity) {
  const Matrix4x4 cases[] = {
      General(), Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, -3}),
      Matrix4x4::Perspective(60, 1.5f, 0.1f, 100), Matrix4x4::Ortho(-2, 3, -1, 4, 0.5f, 20)};
  for (const auto& m : cases) {
    ExpectNear(m.inverse() * m, Matrix4x4::identity);
    ExpectNear(m * m.inverse(), Matrix4x4::identity);
  }
  // A singular matrix has no inverse, and zero is returned for it.
  EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
}

TEST(MatrixTest, DeterminantAndTranspose) {
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-4f);
  Matrix4x4 m = General();
  EXPECT_NEAR(m.transpose().determinant(), m.determinant(), 1e-3f);
  EXPECT_EQ(m.transpose()(1, 2), m(2, 1));
  EXPECT_EQ(m.transpose().transpose(), m);
}

// The product applies its rightmost factor first, so the scale acts before the rotation.
// MultiplyVector leaves out the translation, and both point functions agree because the bottom row
// is 0, 0, 0, 1.
TEST(MatrixTest, TRSScalesThenRotatesThenTranslates) {
  Vector3 pos{4, 5, 6}, scale{2, 3, 0.5f};
  Quaternion rot = Quaternion::Euler(30, 60, 90);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 points[] = {{1, 0, 0}, {0, 1, 2}, {-3, 2, 1}};
  for (Vector3 p : points) {
    Vector3 expected = rot * Vector3::Scale(p, scale) + pos;
    EXPECT_EQ(m.MultiplyPoint3x4(p), expected);
    EXPECT_EQ(m.MultiplyPoint(p), expected);
    EXPECT_EQ(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
  }
  ExpectNear(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
  EXPECT_EQ(m.rotation(), rot);
  EXPECT_EQ(m.lossyScale(), scale);
  EXPECT_TRUE(m.ValidTRS());
  EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 1, 10).ValidTRS());
}

// A mirror along one axis equals a mirror along another plus a half turn, so the parts are not
// unique. Only the matrix rebuilt from them is compared.
TEST(MatrixTest, MirroredTRSDecomposesBack) {
  Quaternion rot = Quaternion::Euler(0, 45, 0);
  Matrix4x4 m = Matrix4x4::TRS(Vector3::zero, rot, {-2, 1, 1});
  ExpectNear(Matrix4x4::TRS(Vector3::zero, m.rotation(), m.lossyScale()), m);
}

TEST(MatrixTest, PerspectiveMapsNearAndFarToClipDepth) {
  const float n = 0.3f, f = 1000;
  Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, n, f);
  // The view looks along negative z, while near and far are given as positive distances.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -n}).z, -1, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -f}).z, 1, 1e-3f);
  // The top edge of the field of view maps to y = 1.
  float y = std::tan(30 * Mathf::Deg2Rad) * 10;
  // Half of the 60-degree field is 30, so at depth 10 the top edge is at tan(30°) * 10. The side
  // edge is wider by the aspect ratio.
  EXPECT_NEAR(p.MultiplyPoint({0, y, -10}).y, 1, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({y * 16 / 9, 0, -10}).x, 1, 1e-4f);
  Vector4 clip = p * Vector4{0, 0, -5, 1};
  // The w component carries the depth, which MultiplyPoint then divides by.
  EXPECT_NEAR(clip.w, 5, 1e-5f);
}

TEST(MatrixTest, OrthoMapsBoxToCube) {
  // The bounds come in pairs: left and right, bottom and top, near and far.
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
  EXPECT_EQ(o.MultiplyPoint({-4, -2, -1}), (Vector3{-1, -1, -1}));
  EXPECT_EQ(o.MultiplyPoint({4, 2, -11}), (Vector3{1, 1, 1}));
}

TEST(MatrixTest, LookAtPlacesObjectFacingTarget) {
  // The result places an object and is not a view matrix: its local forward moves one unit from
  // the position towards the target, to (1, 0, -5).
  Matrix4x4 m = Matrix4x4::LookAt({0, 0, -5}, {5, 0, -5}, Vector3::up);
  EXPECT_EQ(m.MultiplyPoint({0, 0, 1}), (Vector3{1, 0, -5}));
  EXPECT_EQ(m.MultiplyVector(Vector3::up), Vector3::up);
}

}  // namespace
}  // namespace eng
