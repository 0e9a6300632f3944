/*
 * Checks the tube mesh built along a path of child points, and the Bezier sampling of point lists.
 * The fixture makes a path object whose children are the control points in order; CreateMesh turns
 * them into rings and triangles, while CreatePreview also hangs the result under the same object
 * as a child named Tube. Points and tube share one parent, so a rebuild must keep the old tube out
 * of the path.
 */
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/tube/PathHandler.h"
#include "kits/math/geometry/tube/PreviewTubeMeshFromPoints.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

class Tube : public GeometryTest {
protected:
    PreviewTubeMeshFromPoints* Path(int points, bool live = false) {
        eng::SceneObject* o = Point("Flight", {});
        auto* tube = o->AddComponent<PreviewTubeMeshFromPoints>();
        tube->liveRefresh = live;
        for (int i = 0; i < points; ++i) Point("P" + std::to_string(i), {i * 1.0f, (i % 2) * 0.5f, 0}, o);
        return tube;
    }
    // Each gap between rings has (sides + 1) * 2 front triangles. What is left over, divided by
    // the same number, is how many gaps also have back faces: for 8 rings and 154 triangles, (154
    // - 98) / 14 = 4.
    static int BackFacedPairs(const eng::Mesh& m, int sides, int rings) {
        const int front = (rings - 1) * (sides + 1) * 2;
        return (m.triangleCount() - front) / ((sides + 1) * 2);
    }
};

TEST_F(Tube, RingAndTriangleCountsFollowTheControlPoints) {
    struct Case {
        int points;
        int rings;
    };
    for (const Case& c : {Case{3, 8}, Case{5, 15}, Case{4, 7}, Case{2, 0}, Case{1, 0}}) {
        PreviewTubeMeshFromPoints* tube = Path(c.points);
        auto mesh = tube->CreateMesh();
        SCOPED_TRACE(c.points);
        // Each ring has 7 vertices, six sides and a repeat of the first, which lets the texture
        // coordinate reach 1 at the seam.
        EXPECT_EQ(mesh->vertexCount(), c.rings * 7);
        if (c.rings == 0) {
            EXPECT_EQ(mesh->triangleCount(), 0);
            continue;
        }
        EXPECT_EQ(BackFacedPairs(*mesh, 6, c.rings), 4);  // pairs 0, 1, 2 and the last
        const std::vector<Vector3> frames = tube->FramePoints();
        const std::vector<eng::SceneObject*> children = tube->gameObject()->children();
        // Only CreateMesh has run, so there is no tube child yet and the last child is still a
        // control point. With 4 points the comparison is with the third, children[2], and the path
        // must stop short of it.
        const Vector3 last = c.points % 2 ? children.back()->transform()->position()  // ends on the last point
                                          : children[static_cast<size_t>(c.points) - 2]->transform()->position();
        if (c.points % 2) ExpectNear(frames.back(), last);
        else EXPECT_GT((frames.back() - last).magnitude(), 0.01f);  // one segment short of it
    }
}

TEST_F(Tube, ThreePointsGiveTheListedMesh) {
    PreviewTubeMeshFromPoints* tube = Path(3);
    auto mesh = tube->CreateMesh();
    ASSERT_EQ(mesh->vertexCount(), 56);
    EXPECT_EQ(mesh->triangleCount(), 7 * 7 * 2 + 4 * 7 * 2);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    ExpectNear(v[6], v[0]);  // the last of a ring repeats the first
    EXPECT_FLOAT_EQ(uv[6].x, 1);
    EXPECT_FLOAT_EQ(uv[0].y, 0);
    EXPECT_FLOAT_EQ(uv[55].y, 1);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR((v[static_cast<size_t>(i)] - Vector3{0, 0, 0}).magnitude(), 0.003f, 1e-5f);
    EXPECT_NEAR(n[3].magnitude(), 1, 1e-4f);
}

TEST_F(Tube, CapsCloseBothEndsFromBothSides) {
    PreviewTubeMeshFromPoints* tube = Path(3);
    tube->capEnds = true;
    auto mesh = tube->CreateMesh();
    // Two ends, each closed from 2 sides by a hexagon of 6 - 2 = 4 triangles, add 16 to the 98 of
    // the wall. The back-faced gaps of the uncapped tube are absent from this count.
    EXPECT_EQ(mesh->triangleCount(), 7 * 7 * 2 + 2 * 2 * (6 - 2));
}

TEST_F(Tube, CoincidentPointsGiveNoNaN) {
    eng::SceneObject* o = Point("Flight", {});
    auto* tube = o->AddComponent<PreviewTubeMeshFromPoints>();
    tube->liveRefresh = false;
    // The repeats at both ends give zero-length steps, where normalising a direction or dividing
    // by a length can yield NaN.
    for (Vector3 p : {Vector3{1, 1, 1}, Vector3{1, 1, 1}, Vector3{1, 1, 1}, Vector3{2, 1, 1}, Vector3{2, 1, 1}})
        Point("P", p, o);
    auto mesh = tube->CreateMesh();
    ASSERT_GT(mesh->vertexCount(), 0);
    for (const Vector3& v : mesh->vertices()) EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    for (const eng::Vector2& uv : mesh->uv()) EXPECT_FALSE(std::isnan(uv.y));
}

TEST_F(Tube, RebuildsReplaceTheTubeAndNeverFeedItIntoThePath) {
    PreviewTubeMeshFromPoints* tube = Path(3);
    tube->CreatePreview();
    tube->CreatePreview();
    int tubes = 0;
    for (eng::SceneObject* c : tube->gameObject()->children()) tubes += c->name == "Tube";
    EXPECT_EQ(tubes, 1);
    // Three points still give 8 rings; a Tube child taken for a fourth point would make it 7.
    EXPECT_EQ(tube->FramePoints().size(), 8u);
    auto* renderer = tube->oldTube->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "Diffuse");
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "unknown shader"));
}

TEST_F(Tube, LiveRefreshRebuildsEveryHalfSecondUntilSwitchedOff) {
    PreviewTubeMeshFromPoints* tube = Path(3, true);
    Frames();
    ASSERT_NE(tube->oldTube.get(), nullptr);
    // Tubes are told apart by id, because a new one could be given the address of the one it
    // replaced.
    const eng::ObjectId first = tube->oldTube.id();
    EXPECT_TRUE(tube->refreshingNow());
    Frames(31);
    EXPECT_FALSE(tube->oldTube.id() == first);
    tube->liveRefresh = false;
    // These frames let a refresh already under way run out before the id is taken; otherwise one
    // last rebuild could change it and fail the check below.
    Frames(40);
    EXPECT_FALSE(tube->refreshingNow());
    const eng::ObjectId kept = tube->oldTube.id();
    Frames(40);
    EXPECT_TRUE(tube->oldTube.id() == kept);
    tube->liveRefresh = true;
    Frames();
    EXPECT_TRUE(tube->refreshingNow());
}

TEST_F(Tube, KeyCRebuildsButNotWithControl) {
    PreviewTubeMeshFromPoints* tube = Path(3);
    eng::Input::Feed().KeyDown("left ctrl");
    eng::Input::Feed().KeyDown("c");
    eng::Input::Feed().NextFrame();
    Frames();
    EXPECT_EQ(tube->oldTube.get(), nullptr);
    // Both keys are released and a frame is run, so that the next C is a fresh press and not one
    // still held.
    eng::Input::Feed().KeyUp("left ctrl");
    eng::Input::Feed().KeyUp("c");
    eng::Input::Feed().NextFrame();
    Frames();
    eng::Input::Feed().KeyDown("c");
    eng::Input::Feed().NextFrame();
    Frames();
    EXPECT_NE(tube->oldTube.get(), nullptr);
}

TEST_F(GeometryTest, GetBezierCountsAndRefusals) {
    std::vector<Vector3> p;
    for (int i = 0; i < 7; ++i) p.push_back({i * 1.0f, 0, 0});
    struct Case {
        size_t points;
        int segments;
        size_t expected;
    };
    // From 3 to 6 points the size is (points - 2) * segments + 1, so 5 points with 4 segments give
    // 13. Two points come back as a pair whatever the segment count; 1 and 7 points are refused
    // with an empty list.
    for (const Case& c : {Case{2, 5, 2}, Case{2, 99, 2}, Case{3, 4, 5}, Case{4, 4, 9}, Case{5, 4, 13}, Case{6, 4, 17},
                          Case{7, 4, 0}, Case{1, 4, 0}}) {
        const std::vector<Vector3> in(p.begin(), p.begin() + static_cast<long>(c.points));
        const std::vector<Vector3> out = PathHandler::GetBezier(in, c.segments);
        EXPECT_EQ(out.size(), c.expected) << c.points;
        if (c.expected > 0) {
            ExpectNear(out.front(), in.front());
            ExpectNear(out.back(), in.back());
        }
    }
    // Four points: the first piece ends at the midpoint of points 1 and 2.
    const std::vector<Vector3> four = PathHandler::GetBezier({p[0], p[1], {2, 2, 0}, p[3]}, 2);
    // Each piece takes 2 segments, so index 2 is the joint: halfway between (1, 0, 0) and (2, 2,
    // 0).
    ExpectNear(four[2], {1.5f, 1, 0});
}

}  // namespace
}  // namespace tomo::test
