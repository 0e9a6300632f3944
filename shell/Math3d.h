#pragma once
// Vector, plane, line and rotation helpers on 3D vectors and unit quaternions, and the route of
// the camera around a sphere it must not enter. Angles are radians unless named degrees.
// Out parameters are set to zero (rotations to identity) first, so they read zero when an
// operation returns false.
#include "engine/core/objects/Object.h"
#include "engine/math/Math.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace tomo {

class Math3d {
public:
    using Vector3 = eng::Vector3;
    using Quaternion = eng::Quaternion;

    // Vectors and rotations.
    static Vector3 AddVectorLength(Vector3 vector, float size);
    static Vector3 SetVectorLength(Vector3 vector, float size);
    // inverse(A) * B.
    static Quaternion SubtractRotation(Quaternion B, Quaternion A);
    static Vector3 GetForwardVector(Quaternion q) { return q * Vector3::forward; }
    static Vector3 GetUpVector(Quaternion q) { return q * Vector3::up; }
    static Vector3 GetRightVector(Quaternion q) { return q * Vector3::right; }
    static Quaternion QuaternionFromMatrix(const eng::Matrix4x4& m);
    static Vector3 PositionFromMatrix(const eng::Matrix4x4& m);
    // Turns the object's own axes customForward and customUp onto alignWithVector and
    // alignWithNormal.
    static void LookRotationExtended(eng::Transform& objectInOut, Vector3 alignWithVector, Vector3 alignWithNormal,
                                     Vector3 customForward, Vector3 customUp);
    // LookRotationExtended with the triangle's axes, then moves the object so that the
    // triangle's local position lands on alignWithPosition.
    static void PreciseAlign(eng::Transform& objectInOut, Vector3 alignWithVector, Vector3 alignWithNormal,
                             Vector3 alignWithPosition, Vector3 triangleForward, Vector3 triangleNormal,
                             Vector3 trianglePosition);
    static void VectorsToTransform(eng::Transform& objectInOut, Vector3 positionVector, Vector3 directionVector,
                                   Vector3 normalVector);
    // Makes the two hidden, kept helper objects used by TransformWithParent (once per engine).
    static void Init();
    // Where a child that moved rigidly with its parent from the start poses ends up.
    static void TransformWithParent(Quaternion& childRotation, Vector3& childPosition, Quaternion parentRotation,
                                    Vector3 parentPosition, Quaternion startParentRotation,
                                    Vector3 startParentPosition, Quaternion startChildRotation,
                                    Vector3 startChildPosition);
    // Pitch of the forward axis in degrees: positive looking up, negative looking down.
    static float RotationFromYPlane(const eng::Transform& target);

    // Planes, lines and points.
    static bool PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec, Vector3 plane1Normal,
                                       Vector3 plane1Position, Vector3 plane2Normal, Vector3 plane2Position);
    static bool LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec,
                                      Vector3 planeNormal, Vector3 planePoint);
    static bool LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineVec1,
                                     Vector3 linePoint2, Vector3 lineVec2);
    static bool ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2,
                                        Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                        Vector3 lineVec2);
    static Vector3 ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point);
    static Vector3 ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
    static Vector3 ProjectVectorOnPlane(Vector3 planeNormal, Vector3 vector);
    static float SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
    static float SignedDotProduct(Vector3 vectorA, Vector3 vectorB, Vector3 normal);
    static float AngleVectorPlane(Vector3 vector, Vector3 normal);
    static float DotProductAngle(Vector3 vec1, Vector3 vec2);
    static void PlaneFrom3Points(Vector3& planeNormal, Vector3& planePoint, Vector3 pointA, Vector3 pointB,
                                 Vector3 pointC);
    // The foot of the perpendicular from q on the line through a and b.
    static Vector3 ProjectQintoAB(Vector3 q, Vector3 a, Vector3 b);
    static bool LineSphereIntersect(Vector3 center, float radius, Vector3 p1, Vector3 p2, Vector3& i1, Vector3& i2);
    static bool PointWithin(Vector3 point, Vector3 limit1, Vector3 limit2);
    static bool PointAbovePlane(Vector3 point, Vector3 planePoint, Vector3 planeNormal);
    static bool PointWithinPlanes(Vector3 point, Vector3 planeCenter1, Vector3 planeNormal1, Vector3 planeCenter2,
                                  Vector3 planeNormal2);
    static bool InsideBox(Vector3 point, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4);
    static bool SegmentCrossPlane(Vector3 point1, Vector3 point2, Vector3 planePoint, Vector3 planeNormal);

    // Plane figures on x and y (CcwY on x and z).
    static bool Ccw(Vector3 a, Vector3 b, Vector3 c);
    static bool CcwY(Vector3 a, Vector3 b, Vector3 c);
    static float Cross(Vector3 a, Vector3 b);
    // Whether the segments ab and xy cross.
    static bool Intersect(Vector3 a, Vector3 b, Vector3 x, Vector3 y);

    // Route around a sphere: the point at fraction prop of the way p1 -> tangent point -> arc
    // about the centre -> tangent point -> p2.
    static Vector3 FindSphereCirclePath(Vector3 p1, Vector3 p2, Vector3 centre, float radius, float prop);
    // An approximate tangent point of the sphere seen from p1, on the side the way to p2 passes.
    static Vector3 FindSphereTgAproxHor(Vector3 p1, Vector3 p2, Vector3 centre, float radius);
    // The point at fraction prop of startPoint -> startRot (straight), startRot -> endRot (about
    // rotationCentre), endRot -> endPoint (straight).
    static Vector3 CalculateRoutePoint(Vector3 startPoint, Vector3 startRot, Vector3 rotationCentre, Vector3 endRot,
                                       Vector3 endPoint, float prop);
};

}  // namespace tomo
