#pragma once
// Plane with unit normal; points p on it satisfy Dot(normal, p) + distance == 0, so distance is
// minus the signed offset of the plane from the origin along its normal.
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace eng {

struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // Through three points; the normal follows the left-hand rule over a -> b -> c.
  Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
  void Set3Points(Vector3 a, Vector3 b, Vector3 c);
  void Flip() { normal = -normal; distance = -distance; }
  Plane flipped() const { return Plane{-normal, -distance}; }
  void Translate(Vector3 t) { distance -= Vector3::Dot(normal, t); }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  // enter is the distance along the ray to the plane. False when the ray is parallel (enter 0)
  // or the plane lies behind the origin (enter negative).
  bool Raycast(const Ray& ray, float& enter) const;
  std::string ToString() const;
};

}  // namespace eng
