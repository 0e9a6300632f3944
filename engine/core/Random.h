#pragma once
// Random numbers from the current engine's stream: each engine starts from the same seed, so a
// run (or a test) draws the same numbers unless it seeds the stream itself.
#include "engine/math/Random.h"

namespace eng {

struct Random {
  // The current engine's stream behind the static functions.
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
