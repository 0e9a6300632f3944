#pragma once
// Scalar helpers in single precision; angles are in degrees unless a name says otherwise.
#include <cmath>
#include <limits>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest positive float (denormal), as Approximately uses it as an absolute floor.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  // Rounds halves to the nearest even integer (2.5 -> 2, 3.5 -> 4).
  static float Round(float f);
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0,1]; 0 when a == b.
  static float InverseLerp(float a, float b, float v);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float SmoothStep(float from, float to, float t);
  // t wrapped into [0, length). Inline: looping clips wrap every animated time each frame.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // t bounced between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Equal within a relative 1e-6 (or a tiny absolute floor near zero).
  static bool Approximately(float a, float b);

  // The frame time SmoothDamp uses when its deltaTime argument is left out (negative): the
  // current engine's Time::deltaTime(), or a 60 Hz frame with no engine. Defined with the engine
  // clock (engine/core/Engine.cpp); the forms below that read it are inline, so only code that
  // calls them needs the engine library.
  static float DefaultDeltaTime();
  static float FrameTime(float deltaTime) { return deltaTime < 0.0f ? DefaultDeltaTime() : deltaTime; }

  // Critically damped spring towards target over deltaTime seconds; velocity is carried between
  // calls by the caller.
  static float SmoothDampStep(float current, float target, float& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = -1.0f) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, FrameTime(deltaTime));
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed = Infinity,
                               float deltaTime = -1.0f) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
  }

  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value (0 for values <= 0).
  static int NextPowerOfTwo(int value);
  static int ClosestPowerOfTwo(int value);

  // Deterministic 2D gradient noise in [0,1]; 0.5 at integer coordinates.
  static float PerlinNoise(float x, float y);
};

}  // namespace eng
