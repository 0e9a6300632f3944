#pragma once
// Deterministic pseudo-random numbers (splitmix64). RandomSource is an independent, seedable
// stream; Random's static functions draw from one process-wide stream.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x853C49E6748FEA9Bull) : state_(seed) {}

  void InitState(std::uint64_t seed) { state_ = seed; }
  std::uint64_t state() const { return state_; }
  void SetState(std::uint64_t s) { state_ = s; }

  std::uint64_t NextUInt64();
  // [0, 1], both ends possible.
  float value();
  // [min, maxExclusive); min when the range is empty. Reversed ranges give (maxExclusive, min].
  int Range(int min, int maxExclusive);
  // [min, max], inclusive.
  float Range(float min, float maxInclusive);
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  Quaternion rotation();  // uniformly distributed

 private:
  std::uint64_t state_;
};

struct Random {
  // The shared stream behind the static functions.
  static RandomSource& Default();

  static void InitState(std::uint64_t seed) { Default().InitState(seed); }
  static float value() { return Default().value(); }
  static int Range(int min, int maxExclusive) { return Default().Range(min, maxExclusive); }
  static float Range(float min, float maxInclusive) { return Default().Range(min, maxInclusive); }
  static Vector3 insideUnitSphere() { return Default().insideUnitSphere(); }
  static Vector2 insideUnitCircle() { return Default().insideUnitCircle(); }
  static Vector3 onUnitSphere() { return Default().onUnitSphere(); }
  static Quaternion rotation() { return Default().rotation(); }
};

}  // namespace eng
