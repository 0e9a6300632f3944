// Out-of-line members of Rect, Ray, Bounds and Plane.

#include "engine/math/Bounds.h"
#include "engine/math/NumberText.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace eng {

// Rect

namespace {

// Rectangle with non-negative size covering the same area.
Rect Ordered(const Rect& r) {
  // Edges given as 5 and 2 come out as 2 and 5.
  return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                          Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

bool Rect::Contains(Vector2 p, bool allowInverse) const {
  Rect r = allowInverse ? Ordered(*this) : *this;
  // The upper edges are excluded, so a point on the border between two adjoining rectangles
  // belongs to just one of them. Without allowInverse, a rectangle whose edges are reversed
  // contains nothing.
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  Rect a = allowInverse ? Ordered(*this) : *this;
  Rect b = allowInverse ? Ordered(other) : other;
  // Strict comparisons: rectangles that merely touch do not overlap.
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

std::string Rect::ToString() const {
  return "(x:" + FixedText(x, 2) + ", y:" + FixedText(y, 2) + ", width:" + FixedText(width, 2) +
         ", height:" + FixedText(height, 2) + ")";
}

Vector2 Rect::NormalizedToPoint(const Rect& r, Vector2 n) {
  return {Mathf::Lerp(r.xMin(), r.xMax(), n.x), Mathf::Lerp(r.yMin(), r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 p) {
  // InverseLerp clamps, so outside points map to the nearest edge, and an axis of zero length
  // gives 0.
  return {Mathf::InverseLerp(r.xMin(), r.xMax(), p.x), Mathf::InverseLerp(r.yMin(), r.yMax(), p.y)};
}

// Ray

std::string Ray::ToString() const {
  return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString();
}

// Bounds

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
  // Extents come first because the center is derived from them: 2 to 6 gives extents 2 and center
  // 4.
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

// The current box stays part of the result, so to fit a set of points, start with a zero-size box
// at one of them.
void Bounds::Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
  // The box is axis-aligned, so two opposite corners cover all of it.
  Encapsulate(b.min());
  Encapsulate(b.max());
}

void Bounds::Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  for (int i = 0; i < 3; ++i)
    if (p[i] < lo[i] || p[i] > hi[i]) return false;
  return true;
}

bool Bounds::Intersects(const Bounds& b) const {
  Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
  // A gap on one axis is enough to separate the boxes; touching faces still intersect.
  for (int i = 0; i < 3; ++i)
    if (lo[i] > bhi[i] || hi[i] < blo[i]) return false;
  return true;
}

// Each axis narrows the range [tNear, tFar] in which the ray is between that pair of faces. The
// distance counts in lengths of ray.direction and is left untouched on a miss.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  Vector3 lo = min(), hi = max();
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    if (Mathf::Abs(d) < 1e-12f) {
      if (o < lo[i] || o > hi[i]) return false;  // parallel and outside this slab
      continue;
    }
    float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
    // A ray going down an axis meets the high face first: from 5 with direction -1, faces -1 and 1
    // give 6 and 4, swapped to 4 and 6.
    if (t1 > t2) std::swap(t1, t2);
    tNear = Mathf::Max(tNear, t1);
    tFar = Mathf::Min(tFar, t2);
    // The ray leaves one slab before it enters another.
    if (tNear > tFar) return false;
  }
  if (tFar < 0.0f) return false;  // box is behind the ray
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

// Clamps each axis separately, which leaves an inside point unchanged and makes SqrDistance 0 for
// it.
Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(p, max())); }

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

// Plane

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
  normal = inNormal.normalized();
  // Points on the plane satisfy Dot(normal, point) + distance = 0, so a plane facing up at height
  // 3 stores -3. The normal must be unit length first.
  distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) {
  // The order of the points picks the facing: swapping b and c flips the normal.
  normal = Vector3::Cross(b - a, c - a).normalized();
  distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  // From height 5 straight down to a plane at height 3, offset is -2 and along is -1, so enter is
  // 2.
  float offset = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Abs(along) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  enter = offset / along;
  // A plane behind the origin returns false but still leaves its negative distance in enter.
  return enter > 0.0f;
}

std::string Plane::ToString() const {
  return "(normal:" + normal.ToString() + ", distance: " + FixedText(distance, 2) + ")";
}

}  // namespace eng
