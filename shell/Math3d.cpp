/*
 * Works out positions, rotations, intersections and side tests for scene geometry, mostly as pure
 * functions of vectors. Where a result may not exist, a bool tells so and the outputs are cleared
 * first. TransformWithParent instead moves a hidden pair of scene objects that Init makes when
 * needed. The route around a sphere finds a turning point from either end, then takes a point at a
 * fraction of the whole length. Several methods use directions without normalising them, so
 * callers must pass unit vectors there.
 */
#include "shell/Math3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace tomo {

using eng::Quaternion;
using eng::Vector3;

namespace {

// The helper objects of TransformWithParent, kept across scene loads; the engine's.
struct TempObjects {
    eng::Ref<eng::SceneObject> tempChild;
    eng::Ref<eng::SceneObject> tempParent;
};

TempObjects& Temps() { return eng::Subsystem<TempObjects>(); }

}  // namespace

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
float Length(Vector3 v) { return v.magnitude(); }

}  // namespace

// --- vectors and rotations ------------------------------------------------------------------

Vector3 Math3d::AddVectorLength(Vector3 vector, float size) {
    return vector.normalized() * (Length(vector) + size);
}

Vector3 Math3d::SetVectorLength(Vector3 vector, float size) { return vector.normalized() * size; }

// The result is the turn that leads from A to B in A's own axes: A * result = B.
Quaternion Math3d::SubtractRotation(Quaternion B, Quaternion A) { return Quaternion::Inverse(A) * B; }

Quaternion Math3d::QuaternionFromMatrix(const eng::Matrix4x4& m) {
    eng::Vector4 forward = m.GetColumn(2), up = m.GetColumn(1);
    return Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

Vector3 Math3d::PositionFromMatrix(const eng::Matrix4x4& m) {
    eng::Vector4 c = m.GetColumn(3);
    return {c.x, c.y, c.z};
}

void Math3d::LookRotationExtended(eng::Transform& objectInOut, Vector3 alignWithVector, Vector3 alignWithNormal,
                                  Vector3 customForward, Vector3 customUp) {
    Quaternion target = Quaternion::LookRotation(alignWithVector, alignWithNormal);
    // own turns the standard axes onto the custom ones, so its inverse must act first and target
    // then lays them along the requested directions; swapping the factors gives another rotation.
    Quaternion own = Quaternion::LookRotation(customForward, customUp);
    objectInOut.SetRotation(target * Quaternion::Inverse(own));
}

void Math3d::PreciseAlign(eng::Transform& objectInOut, Vector3 alignWithVector, Vector3 alignWithNormal,
                          Vector3 alignWithPosition, Vector3 triangleForward, Vector3 triangleNormal,
                          Vector3 trianglePosition) {
    LookRotationExtended(objectInOut, alignWithVector, alignWithNormal, triangleForward, triangleNormal);
    // Measured after the turn, because the rotation moves the triangle's point; shifting by what
    // remains puts it on alignWithPosition.
    Vector3 trianglePositionWorld = objectInOut.TransformPoint(trianglePosition);
    objectInOut.SetPosition(objectInOut.position() + (alignWithPosition - trianglePositionWorld));
}

void Math3d::VectorsToTransform(eng::Transform& objectInOut, Vector3 positionVector, Vector3 directionVector,
                                Vector3 normalVector) {
    objectInOut.SetPosition(positionVector);
    objectInOut.SetRotation(Quaternion::LookRotation(directionVector, normalVector));
}

void Math3d::Init() {
    TempObjects& temps = Temps();
    if (temps.tempParent && temps.tempChild) return;
    eng::SceneObject* parent = eng::SceneObject::CreateManager("Math3d_TempParent");
    eng::SceneObject* child = parent ? eng::SceneObject::CreateManager("Math3d_TempChild", parent) : nullptr;
    // The pair is kept only when both exist; otherwise the parent is removed and the next call
    // starts over.
    if (!child) {
        eng::Destroy(parent);
        return;
    }
    parent->hidden = child->hidden = true;
    eng::DontDestroyOnLoad(parent);
    temps.tempParent = parent;
    temps.tempChild = child;
}

void Math3d::TransformWithParent(Quaternion& childRotation, Vector3& childPosition, Quaternion parentRotation,
                                 Vector3 parentPosition, Quaternion startParentRotation,
                                 Vector3 startParentPosition, Quaternion startChildRotation,
                                 Vector3 startChildPosition) {
    // The helpers are made on demand: they go when their engine does.
    Init();
    eng::SceneObject* parentObject = Temps().tempParent.get();
    eng::SceneObject* childObject = Temps().tempChild.get();
    if (!parentObject || !childObject) return;
    eng::Transform* parent = parentObject->transform();
    eng::Transform* child = childObject->transform();
    // The order does the work: both objects take their start poses, then the parent moves and
    // carries the child along. A parent going from (0, 0, 0) to (0, 2, 0) unturned takes a child
    // at (1, 0, 0) to (1, 2, 0).
    parent->SetPositionAndRotation(startParentPosition, startParentRotation);
    parent->SetLocalScale(Vector3::one);
    child->SetPositionAndRotation(startChildPosition, startChildRotation);
    child->SetLocalScale(Vector3::one);
    parent->SetPositionAndRotation(parentPosition, parentRotation);
    childRotation = child->rotation();
    childPosition = child->position();
}

float Math3d::RotationFromYPlane(const eng::Transform& target) {
    Vector3 forward = target.forward();
    Vector3 level = ProjectVectorOnPlane(Vector3::up, forward);
    // A vertical forward has no level part to measure an angle against, so the answer is given
    // directly.
    if (Length(level) < 1e-4f) return forward.y > 0 ? 90.0f : -90.0f;
    float a = Vector3::Angle(level, forward);
    // Upside down, the angle counts on past the vertical: a forward 30 degrees above the level
    // gives 30 upright and 150 upside down; 30 below it gives -30 and -150.
    if (target.up().y < 0) a = 180.0f - a;
    return forward.y < 0 ? -a : a;
}

// --- planes, lines and points ---------------------------------------------------------------

bool Math3d::PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec, Vector3 plane1Normal,
                                    Vector3 plane1Position, Vector3 plane2Normal, Vector3 plane2Position) {
    linePoint = lineVec = Vector3::zero;
    lineVec = Vector3::Cross(plane1Normal, plane2Normal);
    Vector3 ldir = Vector3::Cross(plane2Normal, lineVec);
    float den = Dot(plane1Normal, ldir);
    // For unit normals den is the squared sine of the angle between the planes, so planes within
    // about 4.4 degrees of parallel are refused; lineVec still holds the cross product then.
    if (std::abs(den) <= 0.006f) return false;
    // ldir lies in plane 2, so moving along it from plane2Position stays in that plane until plane
    // 1 is met.
    linePoint = plane2Position + ldir * (Dot(plane1Normal, plane1Position - plane2Position) / den);
    return true;
}

bool Math3d::LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec,
                                   Vector3 planeNormal, Vector3 planePoint) {
    intersection = Vector3::zero;
    Vector3 n = planeNormal.normalized();
    float den = Dot(lineVec.normalized(), n);
    if (den == 0.0f) return false;
    // Dividing by den turns the distance along the normal into one along the line. From (0, 5, 0)
    // along (0, -1, 0) to the plane y = 0 it is -5 / -1 = 5, ending at (0, 0, 0).
    intersection = linePoint + SetVectorLength(lineVec, Dot(planePoint - linePoint, n) / den);
    return true;
}

bool Math3d::LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineVec1,
                                  Vector3 linePoint2, Vector3 lineVec2) {
    intersection = Vector3::zero;
    Vector3 w = linePoint2 - linePoint1;
    Vector3 c12 = Vector3::Cross(lineVec1, lineVec2);
    float planar = Dot(w, c12);
    if (planar >= 1e-5f || planar <= -1e-5f) return false;
    float s = Dot(Vector3::Cross(w, lineVec2), c12) / c12.sqrMagnitude();
    if (!(s >= 0.0f && s <= 1.0f)) return false;  // also parallel lines, where s is not a number
    intersection = linePoint1 + lineVec1 * s;
    return true;
}

bool Math3d::ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                                     Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2) {
    closestPointLine1 = closestPointLine2 = Vector3::zero;
    float a = Dot(lineVec1, lineVec1), b = Dot(lineVec1, lineVec2), e = Dot(lineVec2, lineVec2);
    float d = a * e - b * b;
    if (d == 0.0f) return false;
    Vector3 r = linePoint1 - linePoint2;
    float c = Dot(lineVec1, r), f = Dot(lineVec2, r);
    closestPointLine1 = linePoint1 + lineVec1 * ((b * f - c * e) / d);
    closestPointLine2 = linePoint2 + lineVec2 * ((a * f - c * b) / d);
    return true;
}

Vector3 Math3d::ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
    // lineVec must have length 1: its length enters twice, so one of length 2 would give four
    // times the shift.
    return linePoint + lineVec * Dot(point - linePoint, lineVec);
}

Vector3 Math3d::ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
    return point + SetVectorLength(planeNormal, -SignedDistancePlanePoint(planeNormal, planePoint, point));
}

Vector3 Math3d::ProjectVectorOnPlane(Vector3 planeNormal, Vector3 vector) {
    return vector - planeNormal * Dot(vector, planeNormal);
}

float Math3d::SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
    // A true distance only for a unit normal, positive on the side it points to;
    // ProjectPointOnPlane relies on this.
    return Dot(planeNormal, point - planePoint);
}

float Math3d::SignedDotProduct(Vector3 vectorA, Vector3 vectorB, Vector3 normal) {
    // Crossing with the normal turns vectorA a quarter within the plane, so the sign tells the
    // side of vectorB: normal (0, 1, 0) and A (0, 0, 1) give 1 for B (1, 0, 0).
    return Dot(Vector3::Cross(normal, vectorA), vectorB);
}

float Math3d::AngleVectorPlane(Vector3 vector, Vector3 normal) {
    return 1.5707964f - std::acos(Dot(vector, normal));
}

float Math3d::DotProductAngle(Vector3 vec1, Vector3 vec2) {
    // Rounding can push the product of two unit vectors just past 1, where acos gives no number.
    return std::acos(std::clamp(Dot(vec1, vec2), -1.0f, 1.0f));
}

void Math3d::PlaneFrom3Points(Vector3& planeNormal, Vector3& planePoint, Vector3 pointA, Vector3 pointB,
                              Vector3 pointC) {
    planeNormal = planePoint = Vector3::zero;
    planeNormal = Vector3::Cross(pointB - pointA, pointC - pointA).normalized();
    Vector3 middleAB = pointA + (pointB - pointA) * 0.5f;
    Vector3 middleAC = pointA + (pointC - pointA) * 0.5f;
    Vector3 unused;
    // Two medians of a triangle cross at its centroid: (0, 0, 0), (3, 0, 0) and (0, 3, 0) give (1,
    // 1, 0).
    ClosestPointsOnTwoLines(planePoint, unused, middleAB, pointC - middleAB, middleAC, pointB - middleAC);
}

Vector3 Math3d::ProjectQintoAB(Vector3 q, Vector3 a, Vector3 b) {
    // a and b stand for an endless line and must differ, since their squared distance is the
    // divisor.
    Vector3 ab = a - b;
    return b + ab * (Dot(q - b, ab) / Dot(ab, ab));
}

bool Math3d::LineSphereIntersect(Vector3 center, float radius, Vector3 p1, Vector3 p2, Vector3& i1, Vector3& i2) {
    i1 = i2 = Vector3::zero;
    Vector3 m = ProjectQintoAB(center, p1, p2);
    float off = Length(m - center);
    if (off > radius) return false;
    float h = std::sqrt(radius * radius - off * off);
    i1 = m + (p1 - p2) * h;
    i2 = m - (p1 - p2) * h;
    return true;
}

bool Math3d::PointWithin(Vector3 point, Vector3 limit1, Vector3 limit2) {
    // The ratio is 1 on the segment and falls away from it. With limits 10 apart, a point 1 beside
    // the middle gives 0.9806 and is within; 1.1 beside it gives 0.977 and is not.
    return Length(limit1 - limit2) / (Length(point - limit2) + Length(limit1 - point)) >= 0.98f;
}

bool Math3d::PointAbovePlane(Vector3 point, Vector3 planePoint, Vector3 planeNormal) {
    // True on the side the normal points away from: with normal (0, 1, 0) at the origin, (0, -1,
    // 0) is at 180 degrees. InsideBox and PointWithinPlanes depend on this sense.
    return Vector3::Angle(point - planePoint, planeNormal) > 90.0f;
}

bool Math3d::PointWithinPlanes(Vector3 point, Vector3 planeCenter1, Vector3 planeNormal1, Vector3 planeCenter2,
                               Vector3 planeNormal2) {
    bool first = PointAbovePlane(point, planeCenter1, planeNormal1);
    bool second = PointAbovePlane(point, planeCenter2, planeNormal2);
    return first && second;
}

bool Math3d::InsideBox(Vector3 point, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4) {
    // The normals point outwards along the edges, so a point must be on the inner side of four
    // planes. The corners must go round in order at right angles; the extent across their plane is
    // not limited.
    return PointAbovePlane(point, p1, p1 - p2) && PointAbovePlane(point, p2, p2 - p3) &&
           PointAbovePlane(point, p3, p3 - p4) && PointAbovePlane(point, p4, p4 - p1);
}

bool Math3d::SegmentCrossPlane(Vector3 point1, Vector3 point2, Vector3 planePoint, Vector3 planeNormal) {
    return PointAbovePlane(point1, planePoint, planeNormal) != PointAbovePlane(point2, planePoint, planeNormal);
}

// --- plane figures ---------------------------------------------------------------------------

bool Math3d::Ccw(Vector3 a, Vector3 b, Vector3 c) {
    return (b.x - a.x) * (c.y - a.y) > (b.y - a.y) * (c.x - a.x);
}

bool Math3d::CcwY(Vector3 a, Vector3 b, Vector3 c) {
    return (b.x - a.x) * (c.z - a.z) > (b.z - a.z) * (c.x - a.x);
}

float Math3d::Cross(Vector3 a, Vector3 b) { return a.x * b.y - a.y * b.x; }

bool Math3d::Intersect(Vector3 a, Vector3 b, Vector3 x, Vector3 y) {
    // The ends of each segment must lie on different sides of the other, seen in x and y only;
    // segments on one common line give false.
    return Ccw(a, x, y) != Ccw(b, x, y) && Ccw(a, b, x) != Ccw(a, b, y);
}

// --- route around a sphere -------------------------------------------------------------------

Vector3 Math3d::FindSphereCirclePath(Vector3 p1, Vector3 p2, Vector3 centre, float radius, float prop) {
    return CalculateRoutePoint(p1, FindSphereTgAproxHor(p1, p2, centre, radius), centre,
                               FindSphereTgAproxHor(p2, p1, centre, radius), p2, prop);
}

Vector3 Math3d::FindSphereTgAproxHor(Vector3 p1, Vector3 p2, Vector3 centre, float radius) {
    const Vector3 midpoint = (p1 - p2) / 2.0f + p2;
    float way = Length(p1 - p2);
    if (Length(p1 - centre) <= radius || way < 0.001f) return midpoint;
    Vector3 m = ProjectQintoAB(centre, p1, p2);
    if (Length(m - centre) > radius || way < std::max(Length(m - p1), Length(m - p2))) return midpoint;
    Vector3 m2 = ProjectQintoAB(m, centre, centre + Vector3::down);
    // Rounding may push the height a hair past the radius; the circle then has no width.
    float height = m2.y - centre.y;
    // u is the radius of the level circle cut from the sphere at the height of m: radius 5 at
    // height 3 gives 4.
    float u = std::sqrt(std::max(0.0f, radius * radius - height * height));
    float toAxis = Length(p1 - m2);
    float s = u / toAxis;
    // Here p1 almost touches that circle (asin of 0.97 is about 76 degrees), so it serves as its
    // own turning point.
    if (s > 0.97f || s < -0.97f) return p1;
    float alpha = std::asin(s);
    if (Vector3::Cross(p2 - p1, centre - p1).y >= 0) alpha = -alpha;
    // The up direction without its part along the route, so the turn is made square to the route
    // and as level as its slope permits.
    Vector3 axis = Vector3::Cross(Vector3::Cross(p1 - p2, Vector3::up).normalized(), p1 - p2).normalized();
    Vector3 dir = Quaternion::AngleAxis(alpha * kRad2Deg, axis) * (m2 - p1).normalized();
    // The tangent's length by Pythagoras: toAxis 5 and u 3 give 4. The return then moves the point
    // onto the sphere's surface.
    float t = std::sqrt(toAxis * toAxis - u * u);
    return centre + (p1 + dir * t - centre).normalized() * radius;
}

Vector3 Math3d::CalculateRoutePoint(Vector3 startPoint, Vector3 startRot, Vector3 rotationCentre, Vector3 endRot,
                                    Vector3 endPoint, float prop) {
    float l1 = Length(startPoint - startRot), l3 = Length(endRot - endPoint);
    Vector3 fromCentre = startRot - rotationCentre, toCentre = endRot - rotationCentre;
    float theta = Vector3::Angle(fromCentre, toCentre) * kDeg2Rad;
    float rA = Length(fromCentre), rB = Length(toCentre);
    float arc = std::abs(rA - rB) + theta * (rA + rB) * 0.5f;
    // prop is meant from 0 to 1. With l1 = 2, arc = 3 and l3 = 5, 0.7 gives d = 7, which is 0.4
    // along the last straight. In that range a zero l1 or l3 fails its own test, so neither Lerp
    // divides by zero.
    float d = (l1 + arc + l3) * prop;
    if (d < l1) return Vector3::Lerp(startPoint, startRot, d / l1);
    if (d > l1 + arc) return Vector3::Lerp(endRot, endPoint, (d - l1 - arc) / l3);
    // An arc of no length (a straight route, where both turning points coincide) is the point
    // itself; dividing by it would give no number.
    if (arc <= 0.0f) return startRot;
    return rotationCentre + Vector3::RotateTowards(fromCentre, toCentre, theta * (d - l1) / arc, 1.0f);
}

}  // namespace tomo
