// Inside-bounds zones: one frame of 1,000 ActivateInsideBounds components, four collider boxes
// each, next to a plain loop doing the same containment tests on the same colliders. The
// "ratio" counter is zone frame time / plain time, both the thread's CPU time measured in the same
// run; the frame's other work is counted in the zone time and reported apart as "restOfFrame_us";
// "zonesOnlyRatio" leaves it out.
#include <time.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Collider.h"
#include "objects/zones/CheckInsideBounds.h"

namespace {

double CpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double NanosSince(double start) { return CpuNanos() - start; }

constexpr int kZones = 1000;
constexpr int kBoxes = 4;

eng::BoxCollider* ZoneBox(int zone, int box) {
    eng::SceneObject* o = eng::SceneObject::Create("Box" + std::to_string(zone) + "_" + std::to_string(box));
    o->transform()->SetPosition({static_cast<float>(zone) * 3, static_cast<float>(box) * 3, 0});  // apart: no contacts
    return o->AddComponent<eng::BoxCollider>();
}

void BM_InsideBounds1000(benchmark::State& state) {
    eng::Engine engine;
    std::vector<tomo::ActivateInsideBounds*> zones;
    for (int i = 0; i < kZones; ++i) {
        eng::SceneObject* o = eng::SceneObject::Create("Zone" + std::to_string(i));
        // Outside every box but near the last one, so each frame tests all four.
        o->transform()->SetPosition({static_cast<float>(i) * 3, 10.6f, 0});
        auto* zone = o->AddComponent<tomo::ActivateInsideBounds>();
        for (int b = 0; b < kBoxes; ++b) zone->bounds.emplace_back(ZoneBox(i, b));
        zones.push_back(zone);
    }
    const float dt = 1.0f / 60;
    engine.Frame(dt);  // starts the zones

    // The same tests done directly, for the ratio.
    const int rounds = 2000;
    int inside = 0;
    auto plainStart = CpuNanos();
    for (int r = 0; r < rounds; ++r) {
        for (const auto* zone : zones) {
            const eng::Vector3 p = zone->transform()->position();
            for (const auto& ref : zone->bounds)
                if (const eng::Collider* c = ref.get(); c && c->bounds().Contains(p)) {
                    ++inside;
                    break;
                }
        }
        benchmark::DoNotOptimize(inside);
        benchmark::ClobberMemory();
    }
    double plainNs = NanosSince(plainStart) / rounds;

    auto zoneStart = CpuNanos();
    for (auto _ : state) engine.Frame(dt);
    double zoneNs = NanosSince(zoneStart) / static_cast<double>(state.iterations());

    // The rest of the frame, with the zones switched off.
    for (auto* zone : zones) zone->SetEnabled(false);
    auto restStart = CpuNanos();
    for (int r = 0; r < rounds; ++r) engine.Frame(dt);
    double restNs = NanosSince(restStart) / rounds;
    state.counters["zones"] = kZones;
    state.counters["restOfFrame_us"] = restNs / 1000;
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = zoneNs / plainNs;
    state.counters["zonesOnlyRatio"] = (zoneNs - restNs) / plainNs;
}
BENCHMARK(BM_InsideBounds1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
