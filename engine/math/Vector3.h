#pragma once
// 3D vector in a left-handed, Y-up, +Z-forward space. Equality is approximate: difference shorter
// than 1e-5.
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace eng {

struct Vector4;

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity,
      negativeInfinity;

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Drops z.
  operator Vector2() const { return {x, y}; }
  // Widens with w = 0.
  operator Vector4() const;

  float magnitude() const;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; zero when shorter than 1e-5.
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }
  std::string ToString() const;  // "(1.00, 2.00, 3.00)"

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Component formula; in this left-handed space Cross(right, up) == forward.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static float Angle(Vector3 from, Vector3 to);  // unsigned degrees, 0 for zero vectors
  // Angle from -> to, negative when the turn is clockwise looking along axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Rotates direction and interpolates length (spherical for directions, linear for magnitude).
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  // Turns current towards target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
  // Mathf::SmoothDamp per component length; a negative deltaTime is the engine's frame time.
  static Vector3 SmoothDampStep(Vector3 current, Vector3 target, Vector3& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity,
                            float deltaTime = -1.0f) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::FrameTime(deltaTime));
  }
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

inline Vector2::operator Vector3() const { return {x, y, 0.0f}; }

inline const Vector3 Vector3::zero{0, 0, 0};
inline const Vector3 Vector3::one{1, 1, 1};
inline const Vector3 Vector3::up{0, 1, 0};
inline const Vector3 Vector3::down{0, -1, 0};
inline const Vector3 Vector3::left{-1, 0, 0};
inline const Vector3 Vector3::right{1, 0, 0};
inline const Vector3 Vector3::forward{0, 0, 1};
inline const Vector3 Vector3::back{0, 0, -1};
inline const Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline const Vector3 Vector3::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity,
                                               -Mathf::Infinity};

}  // namespace eng
