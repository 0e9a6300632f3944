/*
 * Provides a 2D float vector as a plain value type whose operators return new values. Short
 * arithmetic is inline here, while work that needs roots or trigonometry is compiled in Vector.cpp
 * from templates shared with the other vector types. SmoothDamp is the one method that carries
 * state between calls, through a velocity the caller owns.
 */
#pragma once
// 2D vector. Equality is approximate: difference shorter than 1e-5.
#include <string>

#include "engine/math/Mathf.h"

namespace eng {

// Declared only, since Vector3.h includes this header and including it back would be circular.
struct Vector3;

struct Vector2 {
  float x = 0, y = 0;

  // The type is incomplete here, so the values are defined below the struct; inline lets several
  // source files include them.
  static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

  // There is no range check: any index other than 0 refers to y.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  // Widens to a Vector3 with z = 0 (defined in Vector3.h).
  operator Vector3() const;

  float magnitude() const;
  // Cheaper than magnitude when lengths are only compared; square the limit as well.
  float sqrMagnitude() const { return x * x + y * y; }
  // Unit vector in the same direction; zero when shorter than 1e-5.
  Vector2 normalized() const;
  // A vector too short to normalise becomes zero, so check for that before relying on unit length.
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny) { x = nx; y = ny; }
  std::string ToString() const;  // "(1.00, 2.00)"

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static float Angle(Vector2 from, Vector2 to);  // unsigned degrees
  static float SignedAngle(Vector2 from, Vector2 to);  // positive counter-clockwise
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b);
  static Vector2 Max(Vector2 a, Vector2 b);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }  // 90 degrees counter-clockwise
  // Mathf::SmoothDamp per component length; a negative deltaTime is the engine's frame time.
  static Vector2 SmoothDampStep(Vector2 current, Vector2 target, Vector2& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime);
  // Settles the time step first, then leaves the motion to SmoothDampStep. Keep currentVelocity
  // between calls for the same motion, because each call reads and updates it.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity, float deltaTime = -1.0f) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::FrameTime(deltaTime));
  }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Multiplies component by component; use Dot for the scalar product.
inline Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero component in b follows float rules and gives infinity or NaN instead of an error.
inline Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
inline Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
inline Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, Vector2 b) { return a = a * b; }
inline Vector2& operator/=(Vector2& a, Vector2 b) { return a = a / b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
inline Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// 1e-10 is 1e-5 squared, which saves a root. Closeness does not chain: a may equal b and b equal c
// while a differs from c, so this does not suit hash keys.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

inline const Vector2 Vector2::zero{0, 0};
inline const Vector2 Vector2::one{1, 1};
inline const Vector2 Vector2::up{0, 1};
inline const Vector2 Vector2::down{0, -1};
inline const Vector2 Vector2::left{-1, 0};
inline const Vector2 Vector2::right{1, 0};
// Useful as the start value of a running minimum. Test its components individually, as infinity
// minus infinity is NaN and == then yields false.
inline const Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline const Vector2 Vector2::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity};

}  // namespace eng
