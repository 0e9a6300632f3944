// The geometry kit, each next to a plain loop measured in the same run ("ratio" = kit / plain):
// bending a 20,000-vertex map piece through the partial globe projection (the plain loop does
// the same transforms and projection over the vertex array), blending two baked 20,000-vertex
// shapes (the plain loop blends the two arrays), and rebuilding a 200-point, 12-sided tube (the
// plain loop writes the same vertex, normal, texture and triangle arrays directly).
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/globe/MeshInterpoler.h"
#include "kits/math/geometry/globe/MeshToCilinder.h"
#include "kits/math/geometry/globe/SphereProjections.h"
#include "kits/math/geometry/tube/TubeMesh.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vector3;

// Returns fractional nanoseconds, so dividing by a round or iteration count keeps sub-nanosecond
// parts.
double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// A 100 x 200 grid of the flat map in its local x-y plane.
std::vector<Vector3> MapGrid(float bulge) {
    // Rows of 100 vertices, x running fastest: x goes from -1.5 to 1.47 and y from -1.5 to 1.485.
    // A bulge of 0 gives a flat sheet, 1 a sine wave along x with height up to 1.
    std::vector<Vector3> v;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) v.push_back({x * 0.03f - 1.5f, y * 0.015f - 1.5f, bulge * std::sin(x * 0.1f)});
    return v;
}

void BM_BendMapPiece20k(benchmark::State& state) {
    eng::Engine engine;
    eng::SceneObject* centre = eng::SceneObject::Create("Centre");
    eng::SceneObject* fold = eng::SceneObject::Create("Fold");
    fold->transform()->SetPosition({0, 0, -1});
    eng::SceneObject* piece = eng::SceneObject::Create("Piece");
    piece->transform()->SetPosition({0, 0, -1});
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(MapGrid(0));
    piece->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
    auto* bender = eng::SceneObject::Create("Bender")->AddComponent<tomo::MeshToCilinder>();
    bender->targetTransform = piece->transform();
    bender->centre = centre->transform();
    bender->foldingAxis = fold->transform();
    // One frame runs before either timing, so work the components do in their first frame stays
    // out of both measurements.
    engine.Frame(1.0f / 60);

    // The source grid is kept apart from the output, so each round bends the flat shape again
    // instead of the previous round's result.
    const std::vector<Vector3> original = MapGrid(0);
    std::vector<Vector3> out(original.size());
    // Both matrices are read once outside the timed loop; this holds because the piece does not
    // move during the benchmark.
    const eng::Matrix4x4 toWorld = piece->transform()->localToWorldMatrix();
    const eng::Matrix4x4 toLocal = piece->transform()->worldToLocalMatrix();
    const int rounds = 60;
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        // Even rounds use 0.3 and odd ones 0.7, as in the kit loop below, so no two successive
        // calls ask for the same shape. The even number of rounds weighs both values equally.
        const float prop = (r & 1) ? 0.7f : 0.3f;
        const Vector3 s = tomo::SphereProjections::PartialCentre({0, 0, 0}, {0, 0, -1}, prop);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = toLocal.MultiplyPoint3x4(
                tomo::SphereProjections::WorldToCSphereYDist(toWorld.MultiplyPoint3x4(original[i]), s, {0, 0, -1}));
        // Each round overwrites the last one's output; without these two calls the compiler could
        // drop writes that nobody reads.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double plainNs = NanosSince(plainStart) / rounds;
    int r = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        bender->Morph((r++ & 1) ? 0.7f : 0.3f);
        benchmark::DoNotOptimize(bender->mesh()->vertices().data());
    }
    // The iteration count is read after the loop has finished. The library may call this function
    // several times with different counts, and each call repeats the setup and the plain timing.
    const double kitNs = NanosSince(start) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(out.size());
    state.counters["plain_us"] = plainNs / 1000;
    // Above 1 the kit is slower: 300 us against a plain 200 us gives 1.5.
    state.counters["ratio"] = kitNs / plainNs;
}
BENCHMARK(BM_BendMapPiece20k)->Unit(benchmark::kMicrosecond);

void BM_BlendBakedShapes20k(benchmark::State& state) {
    eng::Engine engine;
    eng::SceneObject* piece = eng::SceneObject::Create("Piece");
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(MapGrid(0));
    auto* filter = piece->AddComponent<eng::MeshFilter>();
    filter->sharedMesh = mesh;
    auto* baked = piece->AddComponent<tomo::MeshInterpoler>();
    baked->targetMesh = filter;
    baked->interPoints = {{MapGrid(0), 0}, {MapGrid(1), 1}};
    // These refer to the component's own arrays, so interPoints must not be resized or reassigned
    // while they are in use.
    const std::vector<Vector3>& a = baked->interPoints[0].points;
    const std::vector<Vector3>& b = baked->interPoints[1].points;
    std::vector<Vector3> out(a.size());
    const int rounds = 300;
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        const float t = (r & 1) ? 0.75f : 0.25f;
        // The weight t is used directly because the shapes are baked at 0 and 1. At x index 15 the
        // heights are 0 and sin(1.5), about 0.997, so t = 0.75 gives about 0.748.
        for (size_t i = 0; i < out.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * t;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double plainNs = NanosSince(plainStart) / rounds;
    int r = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        baked->Interpolate((r++ & 1) ? 0.75f : 0.25f);
        benchmark::DoNotOptimize(filter->mesh()->vertices().data());
    }
    const double kitNs = NanosSince(start) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(out.size());
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = kitNs / plainNs;
}
BENCHMARK(BM_BlendBakedShapes20k)->Unit(benchmark::kMicrosecond);

// Rings of `sides` + 1 vertices round a straight path along x, written out directly.
void PlainTube(const std::vector<Vector3>& frames, int sides, float radius, eng::Mesh& mesh) {
    // Each ring repeats its first position at the end, so the texture seam can have u = 0 and u =
    // 1 at the same point. With 12 sides that is 13 vertices a ring, 2,600 for 200 rings.
    const int v = sides + 1, rings = static_cast<int>(frames.size());
    std::vector<Vector3> vertices, normals;
    std::vector<eng::Vector2> uvs;
    std::vector<int> triangles;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j <= sides; ++j) {
            // Angles start one step round: for 12 sides, j = 0 is at 30 degrees and j = 12 at 390,
            // the same place.
            const float a = 6.2831853f * static_cast<float>(j + 1) / static_cast<float>(sides);
            const Vector3 n{0, std::cos(a), std::sin(a)};
            vertices.push_back(frames[static_cast<size_t>(i)] + n * radius);
            normals.push_back(n);
            // The second coordinate divides by rings - 1, so the path needs at least two points.
            uvs.push_back({static_cast<float>(j) / static_cast<float>(sides), static_cast<float>(i) / static_cast<float>(rings - 1)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int c = 0; c <= sides; ++c) {
            // d is the first vertex of ring r, and e the next column, wrapped within the ring. At
            // c = sides it wraps to column 0, which shares its position, so that quad has no area.
            const int d = r * v, e = (c + 1) % v;
            triangles.insert(triangles.end(), {d + c, d + e, d + v + c, d + e, d + v + e, d + v + c});
            // These bands get a second pair of triangles with opposite winding, so they face
            // inwards too. For 200 rings they are bands 0, 1, 2 and 198.
            if (r <= 2 || r > rings - 3)
                triangles.insert(triangles.end(), {d + c, d + v + c, d + e, d + e, d + v + c, d + v + e});
        }
    // The mesh is reused between rounds, so it is emptied first, and the vertices go in before the
    // triangles that index them.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetUVs(std::move(uvs));
    mesh.SetNormals(std::move(normals));
}

void BM_RebuildTube200x12(benchmark::State& state) {
    eng::Engine engine;
    std::vector<Vector3> frames;
    for (int i = 0; i < 200; ++i) frames.push_back({i * 0.05f, 0, 0});
    tomo::TubeShape shape;
    shape.sides = 12;
    shape.radius = 0.01f;
    eng::Mesh plainMesh;
    const int rounds = 200;
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        // The sides and radius repeat the values in shape; change them together, or the ratio
        // compares different tubes.
        PlainTube(frames, 12, 0.01f, plainMesh);
        benchmark::DoNotOptimize(plainMesh.vertices().data());
    }
    const double plainNs = NanosSince(plainStart) / rounds;
    eng::Mesh mesh;
    auto start = Clock::now();
    for (auto _ : state) {
        tomo::BuildTube(frames, shape, mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    const double kitNs = NanosSince(start) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = kitNs / plainNs;
}
BENCHMARK(BM_RebuildTube200x12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
