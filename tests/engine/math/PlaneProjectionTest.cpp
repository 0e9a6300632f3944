#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/PlaneProjection.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace eng {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(PlaneReflection, MirrorsPointsAcrossThePlaneAndKeepsPointsOnIt) {
    // The plane x = 1: normal (1, 0, 0), d = -1.
    const Matrix4x4 r = PlaneReflection({1, 0, 0, -1});
    ExpectNear(r.MultiplyPoint3x4({3, 2, -4}), {-1, 2, -4});
    ExpectNear(r.MultiplyPoint3x4({1, 5, 7}), {1, 5, 7});
    // A tilted plane through the origin: reflecting twice gives the point back.
    const Vector3 n = Vector3{1, 2, -2}.normalized();
    const Matrix4x4 t = PlaneReflection({n.x, n.y, n.z, 0});
    ExpectNear(t.MultiplyPoint3x4(t.MultiplyPoint3x4({0.3f, -1, 2})), {0.3f, -1, 2});
    ExpectNear(t.MultiplyPoint3x4(n * 2), n * -2);
    EXPECT_NEAR(t.determinant(), -1, 1e-5f);
}

// For random clip planes in front of the camera, every point of the plane inside the view maps
// to depth -1 (the near plane), and points on the kept side map deeper.
TEST(ObliqueNearPlane, PutsTheClipPlaneOnTheNearPlane) {
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 100);
    RandomSource random(7);
    for (int k = 0; k < 50; ++k) {
        // View space looks down -z; a plane facing the camera, crossing the axis at depth 2..10.
        Vector3 n = Vector3{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), -1}.normalized();
        const Vector3 onAxis{0, 0, -random.Range(2.0f, 10.0f)};
        const Vector4 plane{n.x, n.y, n.z, -Vector3::Dot(n, onAxis)};
        const Matrix4x4 oblique = ObliqueNearPlane(proj, plane);
        for (int s = 0; s < 5; ++s) {
            // A point of the plane near the axis.
            Vector3 u = Vector3::Cross(n, Vector3{0, 1, 0}).normalized(), v = Vector3::Cross(n, u);
            const Vector3 p = onAxis + u * random.Range(-0.5f, 0.5f) + v * random.Range(-0.5f, 0.5f);
            const Vector4 clip = oblique * Vector4{p.x, p.y, p.z, 1};
            EXPECT_NEAR(clip.z / clip.w, -1, 1e-3f);
            const Vector3 behind = p + n * 0.5f;  // the kept side, n.p + d > 0: beyond the plane
            const Vector4 deeper = oblique * Vector4{behind.x, behind.y, behind.z, 1};
            EXPECT_GT(deeper.z / deeper.w, -1);
            // x and y are those of the plain projection.
            const Vector4 plain = proj * Vector4{p.x, p.y, p.z, 1};
            EXPECT_NEAR(clip.x / clip.w, plain.x / plain.w, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace eng
