/*
 * Checks the Math3d helpers against geometry worked out by hand. Functions of plain vectors are
 * tested directly, while those that turn or move transforms run under the engine fixture because
 * they need scene objects. The last tests follow the route around a sphere and its fallback to a
 * straight line. Output arguments usually start at 9, so a zero found after a failed call must
 * have been written by it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "shell/Math3d.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

using eng::Quaternion;
using eng::Vector3;

// Compares axis by axis, so a failure names the axis that is off. A tolerance of 0 asks for exact
// values, which the tests use for results that were reset to zero.
void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const Vector3 kUp = Vector3::up, kForward = Vector3::forward, kZero = Vector3::zero;

TEST(Math3dTest, PlanePlaneIntersection) {
    Vector3 point{9, 9, 9}, dir{9, 9, 9};
    ASSERT_TRUE(Math3d::PlanePlaneIntersection(point, dir, kUp, kZero, kForward, kZero));
    // Both planes pass through the origin, so the line runs along the cross product of their
    // normals: y cross z, which is the x axis.
    ExpectNear(dir, Vector3::Cross(kUp, kForward));
    ExpectNear(point, kZero);
    // The planes y = 2 and z = 5 meet on the line y = 2, z = 5.
    ASSERT_TRUE(Math3d::PlanePlaneIntersection(point, dir, kUp, {0, 2, 0}, kForward, {0, 0, 5}));
    ExpectNear(point, {0, 2, 5});
    // Planes with the same normal never meet in a line. The call returns false and also resets the
    // point, which still held (0, 2, 5).
    EXPECT_FALSE(Math3d::PlanePlaneIntersection(point, dir, kUp, kZero, kUp, {0, 3, 0}));
    ExpectNear(point, kZero);
}

TEST(Math3dTest, LinePlaneIntersection) {
    Vector3 hit{9, 9, 9};
    // From (1, 5, 0) along (1, -1, 0) the line comes down to y = 1 after 4 steps, at x = 5. The
    // normal has length 3, so it need not be a unit vector.
    ASSERT_TRUE(Math3d::LinePlaneIntersection(hit, {1, 5, 0}, {1, -1, 0}, kUp * 3.0f, {0, 1, 0}));
    ExpectNear(hit, {5, 1, 0});
    // The line runs parallel to the plane, one above it, so there is no hit and the old one is
    // reset.
    EXPECT_FALSE(Math3d::LinePlaneIntersection(hit, {0, 1, 0}, {1, 0, 0}, kUp, kZero));
    ExpectNear(hit, kZero, 0);
}

TEST(Math3dTest, LineLineIntersection) {
    // The first line starts at the origin and runs along v1, the second starts at p2 and runs
    // along v2. In the first row x = 1 is halfway along v1; in the third v1 is only 0.5 long, so
    // the same meeting point lies at twice its length and doesn't count.
    struct Case {
        Vector3 p2, v1, v2;
        bool hits;
    } cases[] = {
        {{1, -1, 0}, {2, 0, 0}, {0, 2, 0}, true},     // meets the middle of the first
        {{1, -1, 1}, {2, 0, 0}, {0, 2, 0}, false},    // skew
        {{1, -1, 0}, {0.5f, 0, 0}, {0, 2, 0}, false}, // beyond the end of the first (s = 2)
        {{0, 1, 0}, {2, 0, 0}, {4, 0, 0}, false},     // parallel
    };
    for (const Case& c : cases) {
        Vector3 hit{9, 9, 9};
        EXPECT_EQ(Math3d::LineLineIntersection(hit, kZero, c.v1, c.p2, c.v2), c.hits);
        ExpectNear(hit, c.hits ? Vector3{1, 0, 0} : kZero);
    }
}

TEST(Math3dTest, ClosestPointsOnTwoLines) {
    Vector3 a{9, 9, 9}, b{9, 9, 9};
    // The second line runs parallel to y through x = 1, z = 1. It passes the x axis at a distance
    // of 1, and the nearest points are (1, 0, 0) and (1, 0, 1).
    ASSERT_TRUE(Math3d::ClosestPointsOnTwoLines(a, b, kZero, {1, 0, 0}, {1, -1, 1}, {0, 1, 0}));
    ExpectNear(a, {1, 0, 0});
    ExpectNear(b, {1, 0, 1});
    // Parallel lines have no single closest pair, so both outputs are reset.
    EXPECT_FALSE(Math3d::ClosestPointsOnTwoLines(a, b, kZero, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
    ExpectNear(a, kZero, 0);
    ExpectNear(b, kZero, 0);
}

TEST(Math3dTest, PointTests) {
    // PointAbovePlane is true on the side the normal points away from, and false on the plane
    // itself. PointWithinPlanes follows the same sense, so its normals point outwards: y = 1 lies
    // between y = 0 facing down and y = 2 facing up. PointWithin allows some distance beside the
    // segment, as 1 passes and 2 does not for a length of 10.
    struct Case {
        const char* name;
        bool got, want;
    } cases[] = {
        {"on the plane", Math3d::PointAbovePlane({1, 0, 0}, kZero, kUp), false},
        {"the plane point", Math3d::PointAbovePlane(kZero, kZero, kUp), false},
        {"one step against the normal", Math3d::PointAbovePlane({0, -1, 0}, kZero, kUp), true},
        {"along the normal", Math3d::PointAbovePlane({0, 1, 0}, kZero, kUp), false},
        {"middle of segment", Math3d::PointWithin({5, 0, 0}, kZero, {10, 0, 0}), true},
        {"1 beside the middle", Math3d::PointWithin({5, 1, 0}, kZero, {10, 0, 0}), true},
        {"2 beside the middle", Math3d::PointWithin({5, 2, 0}, kZero, {10, 0, 0}), false},
        {"inside the square", Math3d::InsideBox({0.5f, 0.5f, 0}, kZero, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), true},
        {"right of the square", Math3d::InsideBox({1.5f, 0.5f, 0}, kZero, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), false},
        {"below the square", Math3d::InsideBox({0.5f, -0.1f, 0}, kZero, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), false},
        {"segment crosses", Math3d::SegmentCrossPlane({0, 1, 0}, {0, -1, 0}, kZero, kUp), true},
        {"segment on one side", Math3d::SegmentCrossPlane({0, -1, 0}, {0, -2, 0}, kZero, kUp), false},
        {"between two planes", Math3d::PointWithinPlanes({0, 1, 0}, kZero, -kUp, {0, 2, 0}, kUp), true},
        {"outside two planes", Math3d::PointWithinPlanes({0, 3, 0}, kZero, -kUp, {0, 2, 0}, kUp), false},
        {"crossing segments", Math3d::Intersect(kZero, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}), true},
        {"parallel segments", Math3d::Intersect(kZero, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}), false},
        {"ccw", Math3d::Ccw(kZero, {1, 0, 0}, {0, 1, 0}), true},
        {"ccw on x and z", Math3d::CcwY(kZero, {1, 5, 0}, {0, 5, 1}), true},
    };
    // The calls were already made while the table was filled, so the name is what identifies a
    // failing row.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(Math3dTest, ProjectionsAndPlanes) {
    ExpectNear(Math3d::ProjectPointOnPlane(kUp, {0, 2, 0}, {3, 5, 1}), {3, 2, 1});
    ExpectNear(Math3d::ProjectPointOnLine({0, 1, 0}, {1, 0, 0}, {4, 7, 0}), {4, 1, 0});
    ExpectNear(Math3d::ProjectQintoAB({2, 3, 0}, {0, 0, 0}, {4, 0, 0}), {2, 0, 0});
    // (3, 4, 0) has length 5; adding 5 doubles it and keeps its direction.
    ExpectNear(Math3d::AddVectorLength({3, 4, 0}, 5), {6, 8, 0});
    // A zero vector has no direction to stretch, so it stays zero instead of turning into NaN.
    ExpectNear(Math3d::SetVectorLength({0, 0, 0}, 5), kZero);
    Vector3 normal, centroid;
    // The edges (3, 0, 0) and (0, 3, 0) have a cross product along +z, so the order of the points
    // decides which way the normal faces. The centroid is the mean of the three points.
    Math3d::PlaneFrom3Points(normal, centroid, kZero, {3, 0, 0}, {0, 3, 0});
    ExpectNear(normal, {0, 0, 1});
    ExpectNear(centroid, {1, 1, 0});

    Vector3 i1{9, 9, 9}, i2{9, 9, 9};
    // At y = 0.5 the unit sphere is cut where x squared is 0.75. The second hit has a negative x,
    // beyond the given point at x = 0, so the two points define an endless line and not a segment.
    ASSERT_TRUE(Math3d::LineSphereIntersect(kZero, 1, {1, 0.5f, 0}, {0, 0.5f, 0}, i1, i2));
    ExpectNear(i1, {std::sqrt(0.75f), 0.5f, 0});
    ExpectNear(i2, {-std::sqrt(0.75f), 0.5f, 0});
    EXPECT_FALSE(Math3d::LineSphereIntersect(kZero, 1, {1, 2, 0}, {0, 2, 0}, i1, i2));
    ExpectNear(i1, kZero, 0);

    Quaternion q = Quaternion::Euler(10, 20, 30);
    eng::Matrix4x4 m = eng::Matrix4x4::TRS({1, 2, 3}, q, Vector3::one);
    EXPECT_TRUE(Math3d::QuaternionFromMatrix(m) == q);
    ExpectNear(Math3d::PositionFromMatrix(m), {1, 2, 3});
    // The extra turn was multiplied on the right of q, and subtracting q has to give back exactly
    // that turn. With the factors swapped the result would differ, since rotations don't commute.
    EXPECT_TRUE(Math3d::SubtractRotation(q * Quaternion::Euler(0, 45, 0), q) == Quaternion::Euler(0, 45, 0));
}

class Math3dObjects : public eng::test::EngineTest {};

TEST_F(Math3dObjects, RotationFromYPlaneGivesThePitch) {
    auto* t = eng::SceneObject::Create("Camera")->transform();
    // Sine and cosine of 30 degrees. They build forward and up vectors that stay perpendicular:
    // for 30 up, s30 * c30 - c30 * s30 = 0.
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    struct Case {
        const char* name;
        Vector3 forward, up;
        float pitch;
    } cases[] = {
        {"straight up", {0, 1, 0}, {0, 0, -1}, 90},
        {"straight down", {0, -1, 0}, {0, 0, 1}, -90},
        {"level", {0, 0, 1}, {0, 1, 0}, 0},
        {"30 up", {0, s30, c30}, {0, c30, -s30}, 30},
        {"30 down", {0, -s30, c30}, {0, c30, s30}, -30},
        {"30 up, upside down", {0, s30, c30}, {0, -c30, s30}, 150},
    };
    for (const Case& c : cases) {
        // Turning the up vector over while looking 30 degrees upwards gives 180 - 30 = 150, so the
        // pitch is not confined to -90 to 90.
        t->SetRotation(Quaternion::LookRotation(c.forward, c.up));
        EXPECT_NEAR(Math3d::RotationFromYPlane(*t), c.pitch, 0.01f) << c.name;
    }
}

TEST_F(Math3dObjects, TransformWithParentMovesTheChildRigidly) {
    Quaternion startParent = Quaternion::Euler(0, 30, 0), parent = Quaternion::Euler(20, 100, 5);
    Vector3 startParentPos{1, 0, 2}, parentPos{-3, 4, 0}, startChildPos{2, 1, 2};
    Quaternion startChild = Quaternion::Euler(5, 0, 40);
    Quaternion childRot;
    Vector3 childPos;
    // Works without an explicit Init: the helpers are made on demand.
    Math3d::TransformWithParent(childRot, childPos, parent, parentPos, startParent, startParentPos, startChild,
                                startChildPos);
    // The turn that takes the parent from its start to its new rotation. A rigid child gets the
    // same turn, and its starting offset of (1, 1, 0) from the parent is turned with it before the
    // new parent position is added.
    Quaternion delta = parent * Quaternion::Inverse(startParent);
    EXPECT_TRUE(childRot == delta * startChild);
    ExpectNear(childPos, parentPos + delta * (startChildPos - startParentPos));
    // The helper is hidden, so it is looked up with the search that also finds inactive objects.
    auto* helper = eng::SceneObject::FindIncludingInactive("Math3d_TempParent");
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->hidden);
    EXPECT_TRUE(helper->kept());
    // The helpers already exist by now, so an explicit Init must reuse them rather than add a
    // second set.
    Math3d::Init();
    int helpers = 0;
    for (auto* root : eng::AllRootObjects()) helpers += root->name == "Math3d_TempParent";
    EXPECT_EQ(helpers, 1);
}

TEST_F(Math3dObjects, PreciseAlignPutsTheTriangleOnTheTarget) {
    auto* t = eng::SceneObject::Create("Piece")->transform();
    // Starting away from the origin shows that the old position has no part in the result.
    t->SetPosition({5, 5, 5});
    Vector3 triangleForward{1, 0, 0}, triangleNormal{0, 0, 1}, trianglePos{0, 1, 0};
    Vector3 alignForward{0, 0, 1}, alignNormal{0, 1, 0}, alignPos{2, 0, 0};
    // The triangle's vectors are in the piece's own space and the align vectors in world space.
    // The checks therefore carry the first through the moved transform and expect the second.
    Math3d::PreciseAlign(*t, alignForward, alignNormal, alignPos, triangleForward, triangleNormal, trianglePos);
    ExpectNear(t->TransformDirection(triangleForward), alignForward);
    ExpectNear(t->TransformDirection(triangleNormal), alignNormal);
    ExpectNear(t->TransformPoint(trianglePos), alignPos);
}

// A sphere of radius 2 at the origin between points on the x axis.
TEST(Math3dRouteTest, RouteGoesAroundTheSphereAndEndsAtBothPoints) {
    const Vector3 p1{-10, 0, 0}, p2{10, 0, 0};
    // The straight line passes through the centre of the sphere, so the route has to bend. The
    // turning point must lie on the surface, at distance 2 from the origin.
    Vector3 tangent = Math3d::FindSphereTgAproxHor(p1, p2, kZero, 2);
    EXPECT_NEAR(tangent.magnitude(), 2, 1e-4f);
    ExpectNear(Math3d::FindSphereCirclePath(p1, p2, kZero, 2, 0), p1);
    ExpectNear(Math3d::FindSphereCirclePath(p1, p2, kZero, 2, 1), p2);
    // Proportions outside 0 to 1 are held at the nearer end: -1 gives the start and 2 the end.
    ExpectNear(Math3d::FindSphereCirclePath(p1, p2, kZero, 2, -1), p1);
    ExpectNear(Math3d::FindSphereCirclePath(p1, p2, kZero, 2, 2), p2);
    // Samples the route at 101 places, both ends included. Each must be a finite point and not
    // inside the sphere, with a small allowance for rounding.
    for (int i = 0; i <= 100; ++i) {
        Vector3 p = Math3d::FindSphereCirclePath(p1, p2, kZero, 2, i / 100.0f);
        ASSERT_TRUE(Finite(p)) << i;
        EXPECT_GE(p.magnitude(), 2 - 1e-3f) << i;
    }
}

TEST(Math3dRouteTest, StraightRoutesGiveTheStraightLinePoint) {
    // Inside the sphere, or with the sphere off the way: both turning points are the midpoint.
    const Vector3 p1{-1, 0, 0}, p2{3, 0, 0};
    // Both points lie within the radius of 5, so there is no tangent to find and the midpoint of
    // -1 and 3 comes back.
    ExpectNear(Math3d::FindSphereTgAproxHor(p1, p2, kZero, 5), {1, 0, 0});
    const float props[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (float prop : props) {
        ExpectNear(Math3d::FindSphereCirclePath(p1, p2, kZero, 5, prop), Vector3::Lerp(p1, p2, prop));
        // Here the sphere is 50 above the line with a radius of 1 and can't block it. The
        // proportions must match plain interpolation: 0.25 of the way from -1 to 3 is x = 0.
        ExpectNear(Math3d::FindSphereCirclePath(p1, p2, {0, 50, 0}, 1, prop), Vector3::Lerp(p1, p2, prop));
    }
    // A route of no length at all.
    ExpectNear(Math3d::FindSphereCirclePath(p1, p1, {0, 50, 0}, 1, 0.5f), p1);
}

}  // namespace
}  // namespace tomo
