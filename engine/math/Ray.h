#pragma once
// Half-line from origin along a unit direction.
#include <string>

#include "engine/math/Vector3.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  Ray() = default;
  // The direction is normalised.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  std::string ToString() const;  // "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"
};

}  // namespace eng
