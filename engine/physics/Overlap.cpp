// Overlap tests between capsules (spheres are capsules with a zero-length segment) and
// oriented boxes.
#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

// Squared distance between segments p1q1 and p2q2 (closest points by clamped parameters).
float SegmentSegmentSqr(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        // The first segment is a point, so s stays 0 and only the place along the second is
        // sought.
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s = 0 is taken and t follows from
            // it.
            s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Past an end of the second segment, t is pinned there and s found again for that end.
            // For (0,0,0)-(2,0,0) against (3,1,0)-(3,3,0), t = -0.5 becomes 0, s clamps to 1, and
            // the squared distance is 2.
            if (t < 0) t = 0, s = Mathf::Clamp01(-c / a);
            else if (t > 1) t = 1, s = Mathf::Clamp01((b - c) / a);
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

float PointBoxSqr(const CollisionVolume& box, Vector3 p) {
    Vector3 d = p - box.center;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float x = Vector3::Dot(d, box.axes[i]);
        // Only the part beyond a face counts, so a point inside gives 0. With half sizes of 1, the
        // offset (3, 2, 0) gives 4 + 1 = 5.
        float excess = Mathf::Abs(x) - box.half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// The distance from a box is convex along a segment, so a ternary search finds its minimum.
float SegmentBoxSqr(const CollisionVolume& box, Vector3 a, Vector3 b) {
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about 1e-7 of the
    // segment. On a tie the minimum lies between the two samples, and either cut keeps it.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointBoxSqr(box, Vector3::LerpUnclamped(a, b, m1)) <= PointBoxSqr(box, Vector3::LerpUnclamped(a, b, m2)))
            hi = m2;
        else
            lo = m1;
    }
    return PointBoxSqr(box, Vector3::LerpUnclamped(a, b, (lo + hi) * 0.5f));
}

// Separating-axis test over the 15 candidate axes.
bool BoxBox(const CollisionVolume& a, const CollisionVolume& b) {
    Vector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = a.axes[i];
    for (int i = 0; i < 3; ++i) axes[n++] = b.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[n++] = Vector3::Cross(a.axes[i], b.axes[j]);
    Vector3 d = b.center - a.center;
    for (auto& axis : axes) {
        // Parallel edges have a cross product near zero, which gives no direction to test.
        if (axis.sqrMagnitude() < 1e-10f) continue;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * Mathf::Abs(Vector3::Dot(a.axes[i], axis));
            rb += b.half[i] * Mathf::Abs(Vector3::Dot(b.axes[i], axis));
        }
        // The axis needs no unit length, since it scales both sides alike. Two unit cubes 1.2
        // apart along X have ra + rb = 1, so a gap shows and the test ends. Boxes that just touch
        // overlap.
        if (Mathf::Abs(Vector3::Dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

}  // namespace

bool VolumesOverlap(const CollisionVolume& a, const CollisionVolume& b) {
    if (a.isBox && b.isBox) return BoxBox(a, b);
    if (a.isBox) return SegmentBoxSqr(a, b.a, b.b) <= b.radius * b.radius;
    if (b.isBox) return SegmentBoxSqr(b, a.a, a.b) <= a.radius * a.radius;
    float r = a.radius + b.radius;
    // Squares are compared to save a root; touching counts as overlap, as in the box cases.
    return SegmentSegmentSqr(a.a, a.b, b.a, b.b) <= r * r;
}

}  // namespace eng
