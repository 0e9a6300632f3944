#pragma once
// Axis-aligned box stored as center and half-size (extents). Note that the two-argument
// constructor takes the full size: Bounds{center, size}.
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace eng {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetSize(Vector3 s) { extents = s * 0.5f; }
  void SetMin(Vector3 v) { SetMinMax(v, max()); }
  void SetMax(Vector3 v) { SetMinMax(min(), v); }
  void SetMinMax(Vector3 mn, Vector3 mx);

  // Grows to include the point or box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& b);
  // Grows the size (not the extents) by amount on every axis.
  void Expand(float amount);
  void Expand(Vector3 amount);

  // Faces count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& b) const;
  // Slab test. distance is the entry distance along the ray, 0 when the origin is inside.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
  // Nearest point of the box (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const;
  std::string ToString() const;  // "Center: (...), Extents: (...)"
};

inline bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}

}  // namespace eng
