#pragma once
// Rotation quaternion {x, y, z, w}. Default-constructed value is the identity.
// Euler angles (degrees) apply Z first, then X, then Y: Euler(x,y,z) == Y * X * Z.
// Two rotations are equal when |Dot| > 0.999999 (q and -q are the same rotation).
#include <cmath>
#include <string>

#include "engine/math/Vector3.h"

namespace eng {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static const Quaternion identity;

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return eulerAngles(kEulerX | kEulerY | kEulerZ); }
  // Only the angles whose bits are in `channels`, each as eulerAngles() gives it; the others are 0.
  static constexpr unsigned kEulerX = 1, kEulerY = 2, kEulerZ = 4;
  // Inline for x and z of a turn about y alone (x and z exactly zero, y and w finite), which are
  // exactly 0 normalised or not: animated turns about y ask for just those every frame.
  Vector3 eulerAngles(unsigned channels) const {
    if (!(channels & kEulerY) && x == 0.0f && z == 0.0f && std::isfinite(y) && std::isfinite(w)) return {};
    return EulerAnglesOf(channels);
  }
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
  // Identity when too short to have a direction. Inline, so that callers keep it in registers.
  Quaternion normalized() const {
    float mag = std::sqrt(Dot(*this, *this));
    if (mag < 1e-6f) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
  }
  void Normalize() { *this = normalized(); }
  // Angle in degrees in [0, 360] and unit axis; axis is +X for the identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
  void SetLookRotation(Vector3 view, Vector3 up = Vector3::up) { *this = LookRotation(view, up); }
  std::string ToString() const;  // "(0.00000, 0.00000, 0.00000, 1.00000)"

  // A turn about y alone (x and z zero, the y turn's sine and cosine finite and not zero) is built
  // inline, in registers: it is the product of the three turns exactly (their other terms are
  // zeros that cannot change a non-zero sum, and sum to +0 where the result is zero).
  static Quaternion Euler(float x, float y, float z) {
    if (x == 0.0f && z == 0.0f) {
      HalfAngle hy = Half(y);
      if (hy.sin != 0.0f && hy.cos != 0.0f && std::isfinite(hy.sin) && std::isfinite(hy.cos))
        return {0.0f, hy.sin, 0.0f, hy.cos};
    }
    return EulerOfTurns(x, y, z);
  }
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose +Z is forward and whose +Y is as close to up as possible. Identity for a zero
  // forward; when up is parallel to forward the shortest rotation from +Z is used.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Rotation taking +X, +Y, +Z to the given orthonormal right, up and forward axes.
  static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc, t clamped to [0,1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static Quaternion Inverse(Quaternion q);
  static float Angle(Quaternion a, Quaternion b);  // degrees in [0, 180]
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Normalize(Quaternion q) { return q.normalized(); }

 private:
  // Sine and cosine of half an angle in degrees; for +-0 they are exact without the library call.
  struct HalfAngle {
    float sin, cos;
  };
  static HalfAngle Half(float degrees) {
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    if (h == 0.0f) return {h, 1.0f};
    return {std::sin(h), std::cos(h)};
  }
  Vector3 EulerAnglesOf(unsigned channels) const;
  static Quaternion EulerOfTurns(float x, float y, float z);
};

// Hamilton product: (a * b) applies b first, then a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }
// Rotates v by q (q assumed unit length).
inline Vector3 operator*(Quaternion q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}
inline bool operator==(Quaternion a, Quaternion b) {
  return Mathf::Abs(Quaternion::Dot(a, b)) > 0.999999f;
}

inline const Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace eng
