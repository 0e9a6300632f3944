#pragma once
// 4x4 float matrix stored column-major (m[col * 4 + row]); (row, col) addresses elements.
// Points are column vectors: M * p, so TRS(t, r, s) scales, then rotates, then translates.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace eng {

struct Matrix4x4 {
  float m[16] = {};

  static const Matrix4x4 identity, zero;

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  // Column-major flat index, 0..15.
  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }

  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, Vector4 v);
  void SetRow(int row, Vector4 v);

  Matrix4x4 inverse() const;  // zero matrix when singular
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;

  // Full transform with perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform (ignores the bottom row).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Upper 3x3 only (directions).
  Vector3 MultiplyVector(Vector3 v) const;

  // Rotation of the upper 3x3 once scale is removed; a mirrored matrix puts the flip in x scale.
  Quaternion rotation() const;
  // Lengths of the basis columns, x negative when the matrix mirrors.
  Vector3 lossyScale() const;
  // True when the bottom row is (0,0,0,1) and the basis columns are non-zero and orthogonal.
  bool ValidTRS() const;
  void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }
  std::string ToString() const;

  static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // OpenGL-style projection of a right-handed view space looking down -Z: view z = -near maps to
  // clip depth -1, z = -far to +1.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                         float zFar);
  // Object-to-world matrix of something placed at from whose +Z looks at to.
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

inline const Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline const Matrix4x4 Matrix4x4::zero{};

}  // namespace eng
