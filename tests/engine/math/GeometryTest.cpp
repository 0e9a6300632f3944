/*
 * Tests the geometric shapes: boxes, rays, planes and rectangles. Expected values are small enough
 * to work out by hand, and many rows sit on a border, such as boxes that just touch, parallel rays
 * or a point on an edge. The ray tests reuse one shape against a table of rays and check both the
 * verdict and the distance.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace eng {
namespace {

// The second argument is the full size, while extents holds half of it.
TEST(BoundsTest, ConstructorTakesSize) {
  Bounds b{{1, 2, 3}, {2, 4, 6}};
  EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
  EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(b.max(), (Vector3{2, 4, 6}));
  b.Encapsulate(Vector3{-1, 0, 0});
  EXPECT_EQ(b.min(), (Vector3{-1, 0, 0}));
  // This box spans y from 9 to 11, so only the y of the maximum grows.
  b.Encapsulate(Bounds{{0, 10, 0}, {2, 2, 2}});
  EXPECT_EQ(b.max(), (Vector3{2, 11, 6}));
  // Expand adds to the full size, so each side moves out by 1.
  b.Expand(2);
  EXPECT_EQ(b.max(), (Vector3{3, 12, 7}));
}

TEST(BoundsTest, RaySlabTest) {
  const Bounds box{Vector3::zero, {2, 2, 2}};
  struct C {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // Distances are measured along the normalised ray. The diagonal one travels 4 in both x and y
  // before it enters, hence 4 * sqrt(2). The corner miss leaves the z slab at step 2 but enters
  // the x slab only at step 4, so the two intervals never overlap.
  const C cases[] = {
      {{0, 0, -5}, Vector3::forward, true, 4},         // straight on
      {{0, 0, -5}, Vector3::back, false, 0},           // pointing away
      {{0, 3, -5}, Vector3::forward, false, 0},        // parallel, outside the y slab
      {{0, 0.5f, -5}, Vector3::forward, true, 4},      // parallel, inside the y slab
      {{0, 0, 0}, Vector3::right, true, 0},            // inside
      {{-5, -5, 0}, {1, 1, 0}, true, 4 * std::sqrt(2.0f)},  // diagonal into an edge
      {{-5, 0, -5}, {1, 0, 3}, false, 0},              // misses the corner
      {{5, 0, 0}, Vector3::left, true, 4},
  };
  for (const auto& c : cases) {
    float d = -1;
    bool hit = box.IntersectRay(Ray{c.origin, c.direction}, d);
    EXPECT_EQ(hit, c.hit) << c.origin.ToString() << c.direction.ToString();
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f) << c.origin.ToString();
    }
  }
}

TEST(BoundsTest, ContainmentAndDistance) {
  const Bounds box{Vector3::zero, {2, 2, 2}};
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(box.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching
  EXPECT_FALSE(box.Intersects(Bounds{{2.5f, 0, 0}, {2, 2, 2}}));
  EXPECT_EQ(box.ClosestPoint({5, 0.5f, -3}), (Vector3{1, 0.5f, -1}));
  // The nearest point is (1, 1, 0), which leaves offsets of 3 and 4.
  EXPECT_FLOAT_EQ(box.SqrDistance({4, 5, 0}), 9 + 16);
  EXPECT_FLOAT_EQ(box.SqrDistance({0.5f, 0, 0}), 0);
}

// A direction of length 5 is stored as a unit vector, so GetPoint(2) moves 2 units and not 10.
TEST(RayTest, DirectionIsNormalised) {
  Ray r{{1, 0, 0}, {0, 0, 5}};
  EXPECT_EQ(r.direction, Vector3::forward);
  EXPECT_EQ(r.GetPoint(2), (Vector3{1, 0, 2}));
}

TEST(PlaneTest, RaycastAndSides) {
  // The stored distance is minus the dot product of normal and point, so a plane above the origin
  // has a negative one.
  const Plane ground{Vector3::up, Vector3{0, 1, 0}};  // y = 1
  EXPECT_FLOAT_EQ(ground.distance, -1);
  struct C {
    Vector3 origin, direction;
    bool hit;
    float enter;
  };
  const C cases[] = {
      {{0, 5, 0}, Vector3::down, true, 4},
      {{2, 5, 2}, {0, -1, 1}, true, 4 * std::sqrt(2.0f)},
      {{0, 5, 0}, Vector3::up, false, -4},    // plane behind the ray
      {{0, 5, 0}, Vector3::right, false, 0},  // parallel
      {{0, -1, 0}, Vector3::up, true, 2},     // from below
  };
  for (const auto& c : cases) {
    float enter = 99;
    EXPECT_EQ(ground.Raycast(Ray{c.origin, c.direction}, enter), c.hit) << c.origin.ToString();
    // Checked on misses too: a plane behind the ray still reports its negative distance, and a
    // parallel ray reports 0 in place of the initial 99.
    EXPECT_NEAR(enter, c.enter, 1e-4f);
  }
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 4, 0}), 3);
  EXPECT_TRUE(ground.GetSide({0, 2, 0}));
  EXPECT_FALSE(ground.GetSide({0, 0, 0}));
  EXPECT_TRUE(ground.SameSide({0, 2, 0}, {5, 9, 1}));
  EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, -2}), (Vector3{3, 1, -2}));
  Plane flipped = ground.flipped();
  EXPECT_EQ(flipped.normal, Vector3::down);
  EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0, 3, 0}), -2);
}

// The normal is the cross product of the edges from the first point to the second and third. Here
// that is +z cross +x, which is up; swapping two points would flip it.
TEST(PlaneTest, ThreePointsFollowWinding) {
  Plane p{Vector3{0, 2, 0}, Vector3{0, 2, 1}, Vector3{1, 2, 0}};
  EXPECT_EQ(p.normal, Vector3::up);
  EXPECT_FLOAT_EQ(p.distance, -2);
  // The normal is brought to unit length, but the distance is stored as given and is not divided
  // by 3.
  Plane q{Vector3{0, 0, 3}, 5.0f};
  EXPECT_EQ(q.normal, Vector3::forward);
  EXPECT_FLOAT_EQ(q.distance, 5);
}

TEST(RectTest, EdgesContainmentAndOverlap) {
  Rect r{1, 2, 4, 6};
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.center(), (Vector2{3, 5}));
  // Moving the left edge from 1 to 0 keeps the right edge at 5, so the width grows from 4 to 5.
  r.SetXMin(0);
  EXPECT_EQ(r, (Rect{0, 2, 5, 6}));  // right edge stays
  EXPECT_EQ(Rect::MinMaxRect(1, 1, 3, 4), (Rect{1, 1, 2, 3}));
  EXPECT_TRUE(r.Contains({0, 2}));
  EXPECT_FALSE(r.Contains({5, 2}));  // max edge exclusive
  // Negative sizes make it cover x from 0 to 5 and y from 2 to 8, which counts only when the
  // caller passes true.
  Rect inverted{5, 8, -5, -6};
  EXPECT_FALSE(inverted.Contains({1, 3}));
  EXPECT_TRUE(inverted.Contains({1, 3}, true));
  EXPECT_TRUE(r.Overlaps(Rect{4, 7, 3, 3}));
  EXPECT_FALSE(r.Overlaps(Rect{5, 2, 3, 3}));  // edges touch only
  EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 1}), (Vector2{2.5f, 8}));
  // The y of 20 would be (20 - 2) / 6 = 3, and it is clamped to 1.
  EXPECT_EQ(Rect::PointToNormalized(r, {2.5f, 20}), (Vector2{0.5f, 1}));
}

}  // namespace
}  // namespace eng
