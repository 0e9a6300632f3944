#pragma once
// Axis-aligned 2D rectangle {x, y, width, height} with (x, y) its minimum corner.
// Equality is exact.
#include <string>

#include "engine/math/Vector2.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static const Rect zero;

  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  static Rect FromPositionSize(Vector2 position, Vector2 size) {
    return {position.x, position.y, size.x, size.y};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge in place.
  void SetXMin(float v) { width = xMax() - v; x = v; }
  void SetYMin(float v) { height = yMax() - v; y = v; }
  void SetXMax(float v) { width = v - x; }
  void SetYMax(float v) { height = v - y; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  void SetPosition(Vector2 p) { x = p.x; y = p.y; }
  void SetSize(Vector2 s) { width = s.x; height = s.y; }
  void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
  void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
  void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }

  // Min edges inclusive, max edges exclusive. allowInverse also accepts negative sizes.
  bool Contains(Vector2 point, bool allowInverse = false) const;
  // True when the interiors intersect (touching edges do not overlap).
  bool Overlaps(const Rect& other, bool allowInverse = false) const;
  std::string ToString() const;  // "(x:0.00, y:0.00, width:1.00, height:1.00)"

  // Point at normalised coordinates (clamped to [0,1]) inside the rectangle, and the inverse.
  static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized);
  static Vector2 PointToNormalized(const Rect& r, Vector2 point);
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline const Rect Rect::zero{0, 0, 0, 0};

}  // namespace eng
