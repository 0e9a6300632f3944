/*
 * Builds, combines, inverts and takes apart 4x4 transforms. The static builders fill matrices by
 * (row, col), and operator* chains them with the right factor acting first. Going back, rotation()
 * and lossyScale() read the basis columns and must use the same mirror sign, or their product no
 * longer gives the original matrix. inverse() and determinant() share one set of 2x2 minors, so a
 * singular matrix is recognised before the division.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/NumberText.h"

namespace eng {

Vector4 Matrix4x4::GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
Vector4 Matrix4x4::GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
void Matrix4x4::SetColumn(int c, Vector4 v) {
  for (int r = 0; r < 4; ++r) (*this)(r, c) = v[r];
}
void Matrix4x4::SetRow(int r, Vector4 v) {
  for (int c = 0; c < 4; ++c) (*this)(r, c) = v[c];
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
  return t;
}

namespace {

// Cofactor expansion helpers: the 2x2 minors of the top two and bottom two rows.
struct Minors {
  float s[6], c[6];
};

// Column pairs are numbered (0,1), (0,2), (0,3), (1,2), (1,3), (2,3): s[i] is the minor of pair i
// in rows 0 and 1, c[i] the same pair in rows 2 and 3. Determinant and inverse() rely on this
// numbering.
Minors ComputeMinors(const Matrix4x4& a) {
  Minors n;
  n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  return n;
}

float Determinant(const Minors& n) {
  // Laplace expansion: s[i] meets c[5 - i], the minor of the two columns it leaves out. For
  // Scale(2, 3, 4) only s[0] = 6 and c[5] = 4 are non-zero, giving 24.
  return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] -
         n.s[4] * n.c[1] + n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::determinant() const { return Determinant(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  Minors n = ComputeMinors(a);
  float det = Determinant(n);
  // The test sees the rounded float: a uniform scale of 1e-16 has determinant 1e-48, which
  // underflows to 0, so it returns zero as a singular matrix does.
  if (det == 0.0f || !std::isfinite(det)) return zero;
  float k = 1.0f / det;
  const float* s = n.s;
  const float* c = n.c;
  Matrix4x4 b;
  // Adjugate times 1 / det. Each cofactor leaves out one row of a, so result columns 0 and 1 use
  // the c minors and columns 2 and 3 the s minors.
  b(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
  b(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
  b(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
  b(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
  b(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
  b(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
  b(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
  b(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
  b(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
  b(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
  b(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
  b(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
  b(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
  b(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
  b(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
  b(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
  return b;
}

bool Matrix4x4::isIdentity() const { return *this == identity; }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // A point with w = 0 has no finite image and is returned undivided.
  float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
  return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

Vector3 Column3(const Matrix4x4& a, int c) { return {a(0, c), a(1, c), a(2, c)}; }

// The triple product of the columns is the 3x3 determinant, negative when handedness flips. Two
// negative scales cancel and count as a rotation.
float MirrorSign(const Matrix4x4& a) {
  float det3 = Vector3::Dot(Vector3::Cross(Column3(a, 0), Column3(a, 1)), Column3(a, 2));
  return det3 < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

Vector3 Matrix4x4::lossyScale() const {
  // The flipped axis can't be recovered, so x takes the sign: Scale(1, -2, 1) reads back as (-1,
  // 2, 1), and rotation() makes up for it with a half turn about z.
  return {Column3(*this, 0).magnitude() * MirrorSign(*this), Column3(*this, 1).magnitude(),
          Column3(*this, 2).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
  Vector3 r = Column3(*this, 0).normalized() * MirrorSign(*this);
  Vector3 u = Column3(*this, 1).normalized();
  Vector3 f = Column3(*this, 2).normalized();
  if (r == Vector3::zero || u == Vector3::zero || f == Vector3::zero) return Quaternion::identity;
  return Quaternion::FromBasis(r, u, f);
}

bool Matrix4x4::ValidTRS() const {
  const Matrix4x4& a = *this;
  if (a(3, 0) != 0.0f || a(3, 1) != 0.0f || a(3, 2) != 0.0f || a(3, 3) != 1.0f) return false;
  Vector3 c[3] = {Column3(a, 0), Column3(a, 1), Column3(a, 2)};
  for (int i = 0; i < 3; ++i) {
    if (c[i].sqrMagnitude() < 1e-12f) return false;
    c[i].Normalize();
  }
  // The columns are unit length by now, so the dot product is a cosine whatever the scale; 1e-4
  // allows about 0.006 degrees off square. Handedness isn't tested, so mirrored matrices pass.
  auto ortho = [](Vector3 p, Vector3 q) { return Mathf::Abs(Vector3::Dot(p, q)) < 1e-4f; };
  return ortho(c[0], c[1]) && ortho(c[0], c[2]) && ortho(c[1], c[2]);
}

std::string Matrix4x4::ToString() const {
  std::string out;
  for (int r = 0; r < 4; ++r)
    out += FixedList({(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}, 5, "\t") + "\n";
  return out;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 t = identity;
  t(0, 3) = v.x;
  t(1, 3) = v.y;
  t(2, 3) = v.z;
  return t;
}

// q must be unit length, as it is not normalised here. For a quarter turn about z, zz and wz are
// 0.5, so r(0, 0) = 0 and r(1, 0) = 1: +X goes to +Y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r = identity;
  r(0, 0) = 1.0f - 2.0f * (yy + zz);
  r(0, 1) = 2.0f * (xy - wz);
  r(0, 2) = 2.0f * (xz + wy);
  r(1, 0) = 2.0f * (xy + wz);
  r(1, 1) = 1.0f - 2.0f * (xx + zz);
  r(1, 2) = 2.0f * (yz - wx);
  r(2, 0) = 2.0f * (xz - wy);
  r(2, 1) = 2.0f * (yz + wx);
  r(2, 2) = 1.0f - 2.0f * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 s = identity;
  s(0, 0) = v.x;
  s(1, 1) = v.y;
  s(2, 2) = v.z;
  return s;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
  Matrix4x4 m = Rotate(q);
  for (int r = 0; r < 3; ++r) {
    // Scaling the rotation's columns equals Rotate(q) * Scale(s) without a full matrix product.
    m(r, 0) *= s.x;
    m(r, 1) *= s.y;
    m(r, 2) *= s.z;
  }
  m(0, 3) = pos.x;
  m(1, 3) = pos.y;
  m(2, 3) = pos.z;
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 p;
  p(0, 0) = f / aspect;
  p(1, 1) = f;
  p(2, 2) = (zFar + zNear) / depth;
  p(2, 3) = 2.0f * zFar * zNear / depth;
  // Makes clip w equal to -z. With near 1 and far 3, p(2, 2) = -2 and p(2, 3) = -3: z = -1 gives
  // -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  p(3, 2) = -1.0f;
  return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 o = identity;
  o(0, 0) = 2.0f / (right - left);
  o(1, 1) = 2.0f / (top - bottom);
  // w stays 1, so depth is linear: near 1 and far 3 give -z - 2, taking z = -1 to -1 and z = -3 to
  // 1.
  o(2, 2) = -2.0f / (zFar - zNear);
  o(0, 3) = -(right + left) / (right - left);
  o(1, 3) = -(top + bottom) / (top - bottom);
  o(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return o;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  // When from equals to, LookRotation gives identity for the zero forward, leaving a plain
  // translation.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  Vector4 r;
  for (int row = 0; row < 4; ++row)
    r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
  return r;
}

// No tolerance: a product off by one rounding step is unequal, so isIdentity() can fail on m *
// m.inverse().
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

}  // namespace eng
