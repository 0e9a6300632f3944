/*
 * Draws uniform integers, floats, points, directions and rotations from one 64-bit counter.
 * NextUInt64 steps the counter by a fixed odd amount and scrambles a copy, and the other methods
 * build on its output. Equal states therefore replay equal results as long as the calls and their
 * order match. The sphere and circle samplers retry until a point fits, so the number of draws
 * they use varies.
 */
#include "engine/math/Random.h"

namespace eng {

std::uint64_t RandomSource::NextUInt64() {
  // Only this addition changes the state; the mixing below works on the copy.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float RandomSource::value() {
  // 24 random bits spread over [0, 1] inclusive.
  return static_cast<float>(NextUInt64() >> 40) * (1.0f / 16777215.0f);
}

int RandomSource::Range(int min, int maxExclusive) {
  // Returns without drawing, so an empty range leaves the sequence where it was.
  if (min == maxExclusive) return min;
  // 64 bits keep the difference from overflowing, even from the lowest int to the highest.
  // Range(5, 2) gives span -3 and width 3, so pick is 0 to 2 and the result 5, 4 or 3.
  std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
  std::uint64_t width = static_cast<std::uint64_t>(span < 0 ? -span : span);
  // Multiply-shift maps 32 random bits onto [0, width); width is at most 2^32.
  auto pick = static_cast<std::int64_t>(((NextUInt64() >> 32) * width) >> 32);
  return static_cast<int>(span > 0 ? min + pick : min - pick);
}

float RandomSource::Range(float min, float maxInclusive) {
  return min + (maxInclusive - min) * value();
}

Vector3 RandomSource::insideUnitSphere() {
  for (;;) {
    // Braces fix the evaluation order to x, y, z, which keeps a seed's results repeatable;
    // function arguments would not.
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomSource::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    // Points within 0.01 of the centre are redrawn, because normalising them would magnify
    // rounding.
    if (p.sqrMagnitude() > 1e-4f) return p.normalized();
  }
}

Quaternion RandomSource::rotation() {
  // Uniform unit quaternion from three uniforms (Shoemake's method).
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  // u1 stays within [0, 1], so neither root gets a negative number, and a² + b² = 1 makes the
  // result unit length.
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
      .normalized();
}

}  // namespace eng
