// Ray casts against a 100,000-triangle mesh collider through its hierarchy, next to a brute-force
// test of every triangle in the same run (the "speedup" counter is brute force / hierarchy).
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"

namespace {

// A 224 x 224 quad height field: 100,352 triangles.
std::shared_ptr<eng::Mesh> Terrain() {
    // Vertices form 225 x 225 points 0.1 apart, so the field spans 22.4 units in x and z, the same
    // range Rays draws from; change n and those bounds must follow.
    const int n = 224;
    std::vector<eng::Vector3> v;
    std::vector<int> t;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            v.push_back({x * 0.1f, 0.5f * std::sin(x * 0.2f) * std::cos(z * 0.15f), z * 0.1f});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 vertices, so i + n + 1 is the neighbour one row further in z. The
            // first quad gives triangles 0, 225, 1 and 1, 225, 226, which share the diagonal
            // 1-225.
            int i = z * (n + 1) + x;
            t.insert(t.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

std::vector<eng::Ray> Rays(int count) {
    eng::RandomSource rng(7);
    std::vector<eng::Ray> rays;
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so x is drawn before z and the seed
        // gives the same rays whatever the compiler.
        eng::Vector3 from{rng.Range(0.0f, 22.4f), 5, rng.Range(0.0f, 22.4f)};
        eng::Vector3 to{rng.Range(0.0f, 22.4f), 0, rng.Range(0.0f, 22.4f)};
        rays.emplace_back(from, to - from);
    }
    return rays;
}

// Tests submesh 0 only; on a miss it returns false and leaves distance at infinity.
bool BruteForce(const eng::Mesh& mesh, const eng::Ray& ray, float& distance) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.GetTriangles(0);
    bool hit = false;
    distance = eng::Mathf::Infinity;
    for (size_t i = 0; i < t.size(); i += 3) {
        eng::TriangleHit h;
        // The overwrite has no comparison of its own: it keeps the nearest hit because the best
        // distance so far is passed in as the limit.
        if (eng::RayTriangle(ray.origin, ray.direction, v[t[i]], v[t[i + 1]], v[t[i + 2]], distance, true, h))
            distance = h.distance, hit = true;
    }
    return hit;
}

void BM_MeshColliderRaycast(benchmark::State& state) {
    eng::Engine engine;
    auto mesh = Terrain();
    eng::SceneObject* o = eng::SceneObject::Create("Terrain");
    auto* collider = o->AddComponent<eng::MeshCollider>();
    collider->sharedMesh = mesh;
    auto rays = Rays(256);
    eng::RaycastHit hit;
    // Cast once before any timing, so that the build cost stays out of the measured loop.
    collider->Raycast(rays[0], hit, 100);  // builds the hierarchy

    // Brute force over the same rays, once, for the ratio.
    auto start = std::chrono::steady_clock::now();
    // One pass is about 25.7 million triangle tests (256 x 100,352). The sum feeds bruteHitRate,
    // which also keeps the work from being optimised away.
    int bruteHits = 0;
    for (auto& r : rays) {
        float d;
        bruteHits += BruteForce(*mesh, r, d);
    }
    double bruteNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rays.size();

    size_t i = 0, hits = 0;
    auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The mask wraps the index, 256 back to 0, and works only while the ray count is a power
        // of two and the mask is one less.
        hits += collider->Raycast(rays[i++ & 255], hit, 100);
        benchmark::DoNotOptimize(hit.distance);
    }
    double fastNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - loopStart).count() /
                    static_cast<double>(state.iterations());
    state.counters["triangles"] = mesh->triangleCount();
    state.counters["bruteForce_us"] = bruteNs / 1000;
    state.counters["speedup"] = bruteNs / fastNs;
    // Comparable with bruteHitRate as a check that both methods agree; a run whose iterations are
    // not a multiple of 256 weights some rays more, so small differences are normal.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["bruteHitRate"] = static_cast<double>(bruteHits) / rays.size();
}
BENCHMARK(BM_MeshColliderRaycast)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycastScene(benchmark::State& state) {
    eng::Engine engine;
    eng::RandomSource rng(3);
    for (int i = 0; i < 500; ++i) {
        // Odd indices become cubes and even ones spheres, 250 of each.
        eng::SceneObject* o = eng::CreatePrimitive(i % 2 ? eng::PrimitiveType::Cube : eng::PrimitiveType::Sphere);
        o->transform()->SetPosition(rng.insideUnitSphere() * 50);
    }
    auto rays = Rays(256);
    size_t i = 0;
    eng::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(eng::Physics::Raycast(rays[i++ & 255], hit));
}
BENCHMARK(BM_PhysicsRaycastScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
