/*
 * Tests what a Mesh must keep in step when its data changes: the bounds, the version and the
 * triangles of each submesh. Scattered supplies repeatable vertices, and the tests compare the
 * mesh with a plain loop over the same data or with values read before the change.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene3d/meshes/Mesh.h"

namespace eng {
namespace {

// Vertices whose extremes sit at different positions in the array, so that every lane and the
// part after the last whole group of four are reached.
std::vector<Vector3> Scattered(int count) {
    std::vector<Vector3> v;
    for (int i = 0; i < count; ++i) {
        float f = static_cast<float>(i);
        // For i = 4 this gives x = 28 % 5 - 2 = 1, y = 16 - 12 = 4 and z = -4. The lowest y is -2,
        // at i = 1 and 2, while from five vertices on the highest y is in the last one.
        v.push_back({(i * 7) % 5 - f * 0.5f, f * f - 3 * f, (i % 3 == 1) ? -f : f * 0.25f});
    }
    return v;
}

TEST(TrackMeshVertices, BoundsHoldEveryVertexWhateverTheCount) {
    // Counts 1 to 3 hold no whole group of four; 4 to 13 leave each remainder from 0 to 3 after at
    // least one group.
    for (int count = 1; count <= 13; ++count) {
        std::vector<Vector3> v = Scattered(count);
        Vector3 lo = v[0], hi = v[0];
        for (const Vector3& p : v) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        Mesh m;
        m.SetVertices(v);
        EXPECT_EQ(m.bounds().min(), lo) << count;
        EXPECT_EQ(m.bounds().max(), hi) << count;
    }
}

TEST(TrackMeshVertices, ExchangingHandsBackThePreviousVertices) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m.SetTriangles({0, 1, 2, 1, 3, 2});
    uint64_t version = m.version();
    // The new vertices must update the bounds and the version just as SetVertices does. The count
    // stays at four, so both triangles remain valid.
    std::vector<Vector3> old = m.ExchangeVertices({{0, 0, 1}, {2, 0, 1}, {0, 2, 1}, {2, 2, 1}});
    ASSERT_EQ(old.size(), 4u);
    EXPECT_EQ(old[3], (Vector3{1, 1, 0}));
    EXPECT_EQ(m.bounds().max(), (Vector3{2, 2, 1}));
    EXPECT_GT(m.version(), version);
    EXPECT_EQ(m.triangleCount(), 2);
}

// Whatever keeps something made from a mesh (a collider's hierarchy, the renderer's buffers)
// knows it changed only by its version.
TEST(TrackMeshVertices, EveryChangeRaisesTheVersion) {
    struct Change {
        const char* name;
        void (*apply)(Mesh&);
    };
    const Change changes[] = {
        {"vertices", [](Mesh& m) { m.SetVertices(Scattered(4)); }},
        {"normals", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(4, Vector3{0, 1, 0})); }},
        {"uvs", [](Mesh& m) { m.SetUVs(std::vector<Vector2>(4)); }},
        {"colours", [](Mesh& m) { m.SetColors(std::vector<Color>(4)); }},
        {"triangles", [](Mesh& m) { m.SetTriangles({0, 2, 1}); }},
        {"submesh count", [](Mesh& m) { m.SetSubMeshCount(2); }},
        {"bounds set", [](Mesh& m) { m.SetBounds(Bounds({5, 0, 0}, Vector3::one)); }},
        {"bounds recalculated", [](Mesh& m) { m.RecalculateBounds(); }},
        {"normals recalculated", [](Mesh& m) { m.RecalculateNormals(); }},
        {"cleared", [](Mesh& m) { m.Clear(); }},
    };
    // Each change gets a new mesh, and the version is read after the setup, so only the change
    // under test can raise it.
    for (const Change& c : changes) {
        Mesh m;
        m.SetVertices(Scattered(4));
        m.SetTriangles({0, 1, 2});
        const uint64_t before = m.version();
        c.apply(m);
        EXPECT_GT(m.version(), before) << c.name;
    }
}

TEST(TrackMeshVertices, OnlyFewerVerticesDropTrianglesThatNoLongerFit) {
    Mesh m;
    m.SetVertices(Scattered(4));
    m.SetSubMeshCount(2);
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({1, 2, 3}, 1);
    // Growing from four to six vertices keeps both triangles. Shrinking to three leaves indices 0
    // to 2, so {0, 1, 2} stays and {1, 2, 3} goes, but submesh 1 itself remains and can still be
    // asked for its empty list.
    m.SetVertices(Scattered(6));
    EXPECT_EQ(m.triangleCount(), 2);
    m.SetVertices(Scattered(3));
    EXPECT_EQ(m.GetTriangles(0).size(), 3u);
    EXPECT_TRUE(m.GetTriangles(1).empty());
}

}  // namespace
}  // namespace eng
