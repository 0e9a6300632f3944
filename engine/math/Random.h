#pragma once
// Deterministic pseudo-random numbers (splitmix64). RandomSource is an independent, seedable
// stream; eng::Random (engine/core/Random.h) draws from the engine's own one.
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

}  // namespace eng
