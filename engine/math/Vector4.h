/*
 * Provides a four-component float vector and completes the conversions among the vector types.
 * Narrowing simply drops components, and widening from Vector3 sets w to 0. Arithmetic, lengths
 * and equality treat w like the other components, so a homogeneous point must be handled with that
 * in mind. Longer operations are compiled in Vector.cpp.
 */
#pragma once
// 4D vector (homogeneous points, shader parameters). Equality is approximate: difference shorter
// than 1e-5.
#include <string>

#include "engine/math/Vector3.h"

namespace eng {

// Only floats in the order x, y, z, w; ToString reads them as a run beginning at x.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  static const Vector4 zero, one, positiveInfinity, negativeInfinity;

  // A point (w = 1) or any other w.
  static Vector4 FromVector3(Vector3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }

  // Unchecked: any index other than 0, 1 or 2 refers to w.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  // Does not divide by w: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide first when
  // projecting a point.
  operator Vector3() const { return {x, y, z}; }
  operator Vector2() const { return {x, y}; }

  float magnitude() const;
  // Includes w, so the point (3, 4, 0, 1) gives 26 and not 25.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const;  // zero when shorter than 1e-5
  // Scales w too, which changes the w = 1 of a point.
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }
  std::string ToString() const;  // "(1.00, 2.00, 3.00, 4.00)"

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b);
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  // The way to multiply by component, since operator* here takes only a float.
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b);
  static Vector4 Max(Vector4 a, Vector4 b);
  static Vector4 Project(Vector4 a, Vector4 b);
};

inline Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
inline Vector4 operator*(float d, Vector4 a) { return a * d; }
inline Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
inline Vector4& operator+=(Vector4& a, Vector4 b) { return a = a + b; }
inline Vector4& operator-=(Vector4& a, Vector4 b) { return a = a - b; }
inline Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
inline Vector4& operator/=(Vector4& a, float d) { return a = a / d; }
// A difference in w alone is enough to make two vectors unequal. In C++20 the compiler derives !=
// from this.
inline bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Defined here because Vector4 must be complete. With w = 0 a 4x4 matrix ignores its translation,
// which suits directions; use FromVector3(v, 1) for positions.
inline Vector3::operator Vector4() const { return {x, y, z, 0.0f}; }

inline const Vector4 Vector4::zero{0, 0, 0, 0};
inline const Vector4 Vector4::one{1, 1, 1, 1};
inline const Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                               Mathf::Infinity};
inline const Vector4 Vector4::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity,
                                               -Mathf::Infinity, -Mathf::Infinity};

}  // namespace eng
