/*
 * Casts rays at small scenes and checks which collider is hit, where, and with what normal.
 * Objects are mostly built by Make and queried through Physics::Raycast, Physics::RaycastAll or a
 * single collider's own Raycast. One test does without a scene and compares Bvh::Raycast with a
 * plain loop over RayTriangle. Several tests change layers, flags or vertices between casts, so
 * their steps depend on the order in which they stand.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using RaycastTest = test::EngineTest;

// Compares per component, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One object per collider kind, each a unit-ish shape at z = 5 scaled by 2 (so that shapes follow
// the transform), hit by a ray along +Z from the origin.
SceneObject* Make(const std::string& kind, Vector3 at = {0, 0, 5}) {
    SceneObject* o = SceneObject::Create(kind);
    o->transform()->SetPosition(at);
    o->transform()->SetLocalScale({2, 2, 2});
    if (kind == "box") o->AddComponent<BoxCollider>();
    if (kind == "sphere") o->AddComponent<SphereCollider>();
    if (kind == "capsule") o->AddComponent<CapsuleCollider>()->direction = 2;  // along Z
    if (kind == "mesh") o->AddComponent<MeshCollider>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
    return o;
}

TEST_F(RaycastTest, EveryColliderKindIsHitAtItsSurfaceAndMissedBeside) {
    struct Case {
        const char* kind;
        float distance;  // to the first surface along +Z from the origin
    };
    // Scaled by 2: box and mesh cube half-size 1, sphere radius 1, capsule (height 2, radius 0.5)
    // along Z: half-length 2.
    const Case cases[] = {{"box", 4}, {"sphere", 4}, {"capsule", 3}, {"mesh", 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObject* o = Make(c.kind);
        RaycastHit hit;
        // The expected distance is the centre's z less the half extent: 5 - 1 = 4 for the box, 5 -
        // 2 = 3 for the capsule.
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.point, {0, 0, c.distance});
        ExpectNear(hit.normal, {0, 0, -1});
        EXPECT_EQ(hit.gameObject(), o);
        EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit));  // beside
        EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit)); // away
        EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.distance - 0.01f));  // too short
        // Starting inside never hits the collider itself.
        EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 1, 0}), hit));
        // The next shape stands in the same place, so this one has to go first: a capsule left
        // behind would be hit at 3, ahead of the mesh at 4.
        DestroyImmediate(o);
    }
}

TEST_F(RaycastTest, RotatedAndOffsetShapesUseTheirTransform) {
    SceneObject* o = SceneObject::Create("Box");
    auto* box = o->AddComponent<BoxCollider>();
    box->center = {0, 0, 1};
    box->size = {1, 1, 1};
    // The turn carries the local centre (0, 0, 1) to (1, 0, 0), so the box ends up around (1, 0,
    // 5), spanning x 0.5 to 1.5 and z 4.5 to 5.5. Unrotated it would sit at (0, 0, 6), where the
    // ray at x = 0 would hit it.
    o->transform()->SetPosition({0, 0, 5});
    o->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local +Z becomes world +X
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    ExpectNear(o->GetComponent<Collider>()->bounds().center, {1, 0, 5});
}

TEST_F(RaycastTest, MeshHitsReportTriangleBarycentricAndUvAndSkipBackFaces) {
    SceneObject* o = SceneObject::Create("Quad");
    o->AddComponent<MeshCollider>()->sharedMesh = Mesh::Primitive(PrimitiveType::Quad);  // faces -Z
    o->transform()->SetPosition({0, 0, 2});
    RaycastHit hit;
    // The unit quad is centred on its origin, so x = 0.25 gives an interpolated texture coordinate
    // of 0.25 + 0.5 = 0.75.
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 0.25f, 0}, {0, 0, 1}), hit));
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    Vector3 b = hit.barycentricCoordinate;
    EXPECT_NEAR(b.x + b.y + b.z, 1, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 4}, {0, 0, -1}), hit));  // from behind
    // The call returns a reference to a global setting, which is put back below. The checks in
    // between are EXPECTs, so the test reaches that line even when they fail.
    Physics::queriesHitBackfaces() = true;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 4}, {0, 0, -1}), hit));
    // The reported normal faces the ray's origin, opposite to the quad's own -Z side.
    ExpectNear(hit.normal, {0, 0, 1});
    Physics::queriesHitBackfaces() = false;
}

TEST_F(RaycastTest, MasksLayersTriggersAndTheIgnoreLayer) {
    SceneObject* near = Make("box", {0, 0, 5});
    SceneObject* far = Make("sphere", {0, 0, 10});
    far->layer = 8;
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // The mask has one bit per layer: 1 << 8 admits layer 8, so the ray passes the nearer box and
    // reports the sphere.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, 1 << 8));
    EXPECT_EQ(hit.gameObject(), far);
    EXPECT_FALSE(Physics::Raycast(ray, hit, Mathf::Infinity, 1 << 9));

    near->layer = layers::IgnoreRaycast;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), far);  // the default mask skips "Ignore Raycast"
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject(), near);  // a mask that names layer 2 includes it

    near->layer = 0;
    near->GetComponent<Collider>()->isTrigger = true;
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), far);
    near->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), far);
    // Enabled again so that the next miss comes from the inactive object and not from the
    // switched-off collider.
    near->GetComponent<Collider>()->SetEnabled(true);
    near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), far);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 1 | (1 << 5));
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistanceAndColliderRaycastIgnoresOthers) {
    // Created out of order (30, 10, 20), so creation order cannot pass for distance order.
    SceneObject* c = Make("capsule", {0, 0, 30});
    SceneObject* a = Make("mesh", {0, 0, 10});
    SceneObject* b = Make("sphere", {0, 0, 20});
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject(), a);
    EXPECT_EQ(hits[1].gameObject(), b);
    EXPECT_EQ(hits[2].gameObject(), c);
    // The front surfaces lie at 9, 19 and 28, so a reach of 15 takes in the first one.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 15).size(), 1u);

    RaycastHit hit;
    ASSERT_TRUE(b->GetComponent<Collider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_NEAR(hit.distance, 19, 1e-3f);
    b->layer = layers::IgnoreRaycast;  // a ray against one collider ignores layers
    EXPECT_TRUE(b->GetComponent<Collider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_FALSE(b->GetComponent<Collider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
}

TEST_F(RaycastTest, MeshColliderFollowsMeshChanges) {
    // A private copy: Mesh::Primitive hands out a shared mesh, and moving its vertices would
    // change the quad for other users.
    auto mesh = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Quad));
    SceneObject* o = SceneObject::Create("Q");
    o->AddComponent<MeshCollider>()->sharedMesh = mesh;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -1}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 1, 1e-4f);
    auto v = mesh->vertices();
    for (auto& p : v) p.z = 3;
    // The loop edited a copy, which reaches the mesh through this call. A collider still using the
    // old vertices would report 1 instead of 3 - (-1) = 4.
    mesh->SetVertices(v);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -1}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

TEST_F(RaycastTest, BvhAgreesWithBruteForceOnARandomSoup) {
    RandomSource rng(42);
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (int i = 0; i < 600; ++i) {
        Vector3 c = rng.insideUnitSphere() * 10;
        for (int k = 0; k < 3; ++k) {
            tris.push_back(static_cast<int>(verts.size()));
            verts.push_back(c + rng.insideUnitSphere());
        }
    }
    Bvh bvh;
    bvh.Build(verts, tris);
    for (int r = 0; r < 300; ++r) {
        // Corners stay within 10 + 1 = 11 of the centre. Rays start 20 out and aim within 5 of it,
        // so the reach of 100 exceeds the farthest possible hit at 31.
        Vector3 o = rng.onUnitSphere() * 20, d = (rng.insideUnitSphere() * 5 - o).normalized();
        TriangleHit fast, slow;
        bool hitFast = bvh.Raycast(o, d, 100, true, fast);
        bool hitSlow = false;
        for (size_t i = 0; i < tris.size(); i += 3) {
            TriangleHit h;
            // The nearest distance so far becomes the reach of the following tests, so slow ends
            // as the closest hit. Results go to h first, which keeps a miss from touching slow.
            if (RayTriangle(o, d, verts[tris[i]], verts[tris[i + 1]], verts[tris[i + 2]], hitSlow ? slow.distance : 100, true, h)) {
                slow = h;
                slow.triangle = static_cast<int>(i / 3);
                hitSlow = true;
            }
        }
        ASSERT_EQ(hitFast, hitSlow) << r;
        if (hitFast) {
            EXPECT_NEAR(fast.distance, slow.distance, 1e-4f) << r;
        }
    }
}

TEST_F(RaycastTest, CreatePrimitiveGivesMeshRendererAndMatchingCollider) {
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_TRUE(cube->GetComponent<MeshFilter>());
    EXPECT_TRUE(cube->GetComponent<MeshRenderer>());
    EXPECT_TRUE(cube->GetComponent<BoxCollider>());
    EXPECT_TRUE(CreatePrimitive(PrimitiveType::Plane)->GetComponent<MeshCollider>());
    EXPECT_TRUE(CreatePrimitive(PrimitiveType::Cylinder)->GetComponent<CapsuleCollider>());
}

}  // namespace
}  // namespace eng
