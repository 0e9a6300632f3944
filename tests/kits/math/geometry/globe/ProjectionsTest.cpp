/*
 * Checks the globe's maths from bare functions up to a loaded scene. The projections are called
 * with plain vectors; one fixture feeds baked shapes to an interpolator and reads the blended
 * vertices; another bends a triangle live and bakes it. In that one the fold sits one unit from
 * the centre, so lengths along the map read directly as radians on a globe of radius 1. The last
 * test loads a scene from disk and looks for a logged mismatch and for NaN.
 */
#include <cmath>
#include <vector>

#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/globe/MeshInterpoler.h"
#include "kits/math/geometry/globe/MeshToCilinder.h"
#include "kits/math/geometry/globe/SphereMorph.h"
#include "kits/math/geometry/globe/SphereProjections.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;
using P = SphereProjections;

constexpr float kPi = 3.14159265f;

// The values fit (1 - p) squared with p held to 0..1: 0.5 gives 0.25, 2 is held to 1 and gives 0,
// and -1 is held to 0 and gives 1.
TEST_F(GeometryTest, FinalProportionFallsFromOneToZero) {
    const std::pair<float, float> cases[] = {{1, 0}, {0, 1}, {0.5f, 0.25f}, {2, 0}, {-1, 1}};
    for (auto [prop, expected] : cases) EXPECT_FLOAT_EQ(P::FinalProportion(prop), expected) << prop;
}

TEST_F(GeometryTest, PartialFoldIsThePointAtZeroAndTheProjectionAtOne) {
    const Vector3 s{0, -1, 0}, a{0, 0, 0}, p{0.7f, 0, 0.3f};
    ExpectNear(P::WorldToSpherePartial(p, s, a, &P::WorldToSphere, 0), p);
    ExpectNear(P::WorldToSpherePartial(p, s, a, &P::WorldToSphere, 1), P::WorldToSphere(p, s, a));
    // Half folded: the centre is pushed 125 units away, so the map is still nearly flat.
    const Vector3 half = P::WorldToSpherePartial(p, s, a, &P::WorldToSphere, 0.5f);
    // The point lies sqrt(0.58), about 0.76, from the fold. On a radius near 125 it sinks by
    // roughly 0.58 / 250 = 0.0023, under the 0.01 bound; the next check shows that some bending
    // did happen.
    EXPECT_LT((half - p).magnitude(), 0.01f);
    EXPECT_GT((half - p).magnitude(), 0);
}

struct WrapCase {
    const char* what;
    P::worldToSphere projection;
    Vector3 point, sphere, axis, expected;
};

// The radius is the distance between sphere and axis, 1 in all rows but the last, and length along
// the map becomes arc length. So pi / 2 is a quarter turn, which takes the fold point (0, 0, 0)
// round the centre (0, -1, 0) to (1, -1, 0). Points with no direction to wrap in, such as the
// centre or one in line with the fold, come back unchanged, and so does the row with radius 0.
TEST_F(GeometryTest, ProjectionsWrapQuarterTurnsAndPoles) {
    const Vector3 s{0, -1, 0}, a{0, 0, 0};
    // Past the pole the width round the axis is held at zero instead of turning negative: latitude
    // 3, beyond pi / 2, gives height sin(3) with x and z at 0. The area projection reaches its
    // pole at y = 1, not at pi / 2.
    const WrapCase cases[] = {
        {"quarter turn", &P::WorldToSphere, {kPi / 2, 0, 0}, s, a, {1, -1, 0}},
        {"the fold point", &P::WorldToSphere, a, s, a, a},
        {"in line with the fold", &P::WorldToSphere, {0, 3, 0}, s, a, {0, 3, 0}},
        {"the centre", &P::WorldToSphere, s, s, a, s},
        {"cylinder quarter turn", &P::WorldToCilinder, {kPi / 2, 5, -1}, {0, 0, 0}, {0, 0, -1}, {1, 5, 0}},
        {"latitude pole", &P::WorldToCSphereYDist, {0.3f, kPi / 2, -1}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"latitude beyond the pole", &P::WorldToCSphereYDist, {0, 3, -1}, {0, 0, 0}, {0, 0, -1}, {0, std::sin(3.0f), 0}},
        {"area pole", &P::WorldToCSphereLocalArea, {0.3f, 1, -1}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"no radius", &P::WorldToCSphereYDist, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 r = c.projection(c.point, c.sphere, c.axis);
        EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z));
        ExpectNear(r, c.expected);
    }
}

TEST_F(GeometryTest, LatitudeProjectionKeepsTheEquatorOnTheGlobe) {
    // A point of the equator a quarter of the way round lands on the sphere of radius 1.
    const Vector3 r = P::WorldToCSphereYDist({kPi / 2, 0, -1}, {0, 0, 0}, {0, 0, -1});
    EXPECT_NEAR(r.magnitude(), 1, 1e-4f);
    EXPECT_NEAR(r.y, 0, 1e-4f);
}

// Baked shapes

class Baked : public GeometryTest {
protected:
    Baked() {
        piece = Point("Piece", {});
        filter = piece->AddComponent<eng::MeshFilter>();
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
        filter->sharedMesh = mesh;
        interpoler = piece->AddComponent<MeshInterpoler>();
        interpoler->targetMesh = filter;
    }
    void Shape(float prop, std::vector<Vector3> points) { interpoler->interPoints.push_back({std::move(points), prop}); }
    Vector3 V(int i) { return filter->mesh()->vertices()[static_cast<size_t>(i)]; }

    eng::SceneObject* piece = nullptr;
    eng::MeshFilter* filter = nullptr;
    MeshInterpoler* interpoler = nullptr;
};

// At 0.25 each coordinate goes a quarter of the way between the shapes: y from 0 to 4 gives 1 and
// z from 0 to 8 gives 2. Outside 0..1 the end shape is used as it is, with no extrapolation.
TEST_F(Baked, BlendsTheTwoNearestShapesAndClampsOutside) {
    Shape(0, {{0, 0, 0}, {1, 0, 0}});
    Shape(1, {{0, 4, 0}, {1, 0, 8}});
    const std::pair<float, std::vector<Vector3>> cases[] = {
        {0.25f, {{0, 1, 0}, {1, 0, 2}}},
        {1.5f, {{0, 4, 0}, {1, 0, 8}}},
        {-1, {{0, 0, 0}, {1, 0, 0}}},
    };
    for (const auto& [prop, expected] : cases) {
        interpoler->prop = prop;
        Frames();
        ExpectNear(V(0), expected[0]);
        ExpectNear(V(1), expected[1]);
    }
}

// With one shape there is no pair to blend, so proportions below, at and above its own 0.5 must
// all show it unchanged.
TEST_F(Baked, ASingleShapeShowsWhateverTheProportion) {
    Shape(0.5f, {{2, 2, 2}, {3, 3, 3}});
    for (float prop : {0.0f, 0.5f, 9.0f}) {
        interpoler->Interpolate(prop);
        ExpectNear(V(0), {2, 2, 2});
    }
}

TEST_F(Baked, AVertexCountMismatchIsLoggedAndTheMeshKept) {
    Shape(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    Shape(1, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    interpoler->Interpolate(0.5f);
    // The counts are the mesh's 2 vertices and the 3 points of each shape. They must agree before
    // vertices are written, so the second vertex keeps its original place.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Buffer inconsistense on Piece (2/3/3)"));
    ExpectNear(V(1), {1, 0, 0});
}

// Live bending

class Bending : public GeometryTest {
protected:
    Bending() {
        centre = Point("Centre", {0, 0, 0});
        fold = Point("Fold", {0, 0, -1});
        piece = Point("Piece", {0, 0, -1});
        auto mesh = std::make_shared<eng::Mesh>();
        // With the fold at z = -1 and the centre at the origin, the second vertex is a quarter
        // turn from the fold on a unit globe. The piece sits at z = -1 too, so local z = 0 lies
        // level with the fold.
        mesh->SetVertices({{0, 0, 0}, {kPi / 2, 0, 0}, {0, 0.5f, 0}});
        mesh->SetTriangles({0, 1, 2});
        piece->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
    }
    eng::SceneObject* centre = nullptr;
    eng::SceneObject* fold = nullptr;
    eng::SceneObject* piece = nullptr;
};

TEST_F(Bending, BendsOntoTheGlobeAndLeavesTheFlatMapAtZero) {
    auto* bender = Point("Bender", {})->AddComponent<MeshToCilinder>();
    bender->targetTransform = piece->transform();
    bender->centre = centre->transform();
    bender->foldingAxis = fold->transform();
    bender->planeSphere = true;
    Frames();
    const std::vector<Vector3> flat = bender->MorphPoints(0);
    // z is 0 here and not the piece's world -1, so MorphPoints answers in the piece's local space.
    // The bent vertices below therefore go through TransformPoint before they are compared with
    // world positions.
    ExpectNear(flat[1], {kPi / 2, 0, 0});
    bender->Morph(1);
    const auto& bent = bender->mesh()->vertices();
    ExpectNear(piece->transform()->TransformPoint(bent[1]), {1, 0, 0});  // a quarter turn round
    EXPECT_NEAR(piece->transform()->TransformPoint(bent[2]).magnitude(), 1, 1e-4f);
    EXPECT_NE(piece->GetComponent<eng::MeshFilter>()->mesh(), nullptr);
}

TEST_F(Bending, WithoutAMeshItWarnsAndDoesNothing) {
    auto* bender = Point("Bender", {})->AddComponent<MeshToCilinder>();
    bender->targetTransform = Point("Bare", {})->transform();
    Frames();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NO MESH! Bare"));
    EXPECT_TRUE(bender->MorphPoints(1).empty());
}

TEST_F(Bending, BakingTwiceLeavesTheSameThreeShapesAndNoBenders) {
    eng::SceneObject* holder = eng::SceneObject::Create("Morph");
    holder->SetActive(false);
    auto* morph = holder->AddComponent<PlanoParaEsferaTeste>();
    morph->centre = centre->transform();
    morph->foldingAxis = fold->transform();
    morph->targetMeshs = {piece->transform()};
    morph->targetObjects = {Point("Marker", {0.5f, 0, -1})->transform()};
    holder->SetActive(true);  // created: the benders are made
    EXPECT_EQ(morph->benderCount(), 1);
    for (int round = 0; round < 2; ++round) {
        // Each bake leaves one shape per proportion in the piece's MeshInterpoler and replaces the
        // earlier set; appending would give 6 in the second round. That round starts with a bender
        // count of 0 and must still end with the same three shapes.
        morph->BufferPositions({0, 0.5f, 1});
        auto* baked = piece->GetComponent<MeshInterpoler>();
        ASSERT_NE(baked, nullptr);
        ASSERT_EQ(baked->interPoints.size(), 3u) << round;
        EXPECT_FLOAT_EQ(baked->interPoints[1].prop, 0.5f);
        ExpectNear(baked->interPoints[0].points[1], {kPi / 2, 0, 0});
        EXPECT_EQ(morph->benderCount(), 0);
        ExpectNear(piece->transform()->position(), {0, 0, -1});  // the pose is restored
    }
    EXPECT_EQ(holder->GetComponents<MeshToCilinder>().size(), 1u);  // only the one made on creation
}

TEST_F(Bending, TheReducedMorphFollowsItsProportion) {
    eng::SceneObject* holder = eng::SceneObject::Create("Morph");
    holder->SetActive(false);
    auto* morph = holder->AddComponent<PlanoParaEsferaTeste>();
    morph->centre = centre->transform();
    morph->foldingAxis = fold->transform();
    morph->planeSphere = true;
    // The marker stands pi / 2 along the map from the fold, so the full fold carries it a quarter
    // turn to (1, 0, 0), where outward is +x.
    eng::SceneObject* marker = Point("Marker", {kPi / 2, 0, -1});
    morph->targetObjects = {marker->transform()};
    holder->SetActive(true);
    morph->SetProp(1);
    Frames();
    ExpectNear(marker->transform()->position(), {1, 0, 0});
    ExpectNear(marker->transform()->forward(), {1, 0, 0}, 1e-3f);  // turned to face out of the globe
    morph->SetProp(0);
    Frames();
    ExpectNear(marker->transform()->position(), {kPi / 2, 0, -1});
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

// The scene fuzz corpus's scene with baked shapes (wrong counts, no mesh, equal proportions, a
// bad field, a morph over a piece whose centre and fold are themselves followed) loads and runs.
TEST_F(GeometryTest, TheFuzzCorpusSceneWithBakedShapesLoadsAndRuns) {
    const auto text = eng::Files::ReadText(eng::test::SourceDir() / "fuzz/corpus/scene/baked.json");
    ASSERT_TRUE(text);
    // Exceptions are off, so a syntax error gives a discarded value for the next line to catch.
    eng::Json doc = eng::Json::parse(*text, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    eng::SceneLoader::LoadScene(doc, "baked.json", engine->activeScene());
    Frames(3);
    // A mesh of 4 vertices meets shapes of 3 and 0 points; the mismatch must be logged while the
    // rest of the scene goes on running.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Buffer inconsistense on WrongCount (4/3/0)"));
    eng::SceneObject* baked = eng::SceneObject::Find("Baked");
    ASSERT_NE(baked, nullptr);
    for (const Vector3& v : baked->GetComponent<eng::MeshFilter>()->mesh()->vertices())
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
}

}  // namespace
}  // namespace tomo::test
