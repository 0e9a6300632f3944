// Movers: one frame of 1,000 playing movers, next to a plain loop doing the same arithmetic on
// the same transforms (a linear interpolation of the two key positions written as the moved
// object's position). "ratio" is mover time / plain time, measured in the same run; the frame's
// other work, with the movers paused, is reported apart as "restOfFrame_us".
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "objects/motion/Mover.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

constexpr int kMovers = 1000;

eng::Transform* Key(const std::string& name, eng::Vector3 at) {
    eng::SceneObject* o = eng::SceneObject::Create(name);
    o->transform()->SetPosition(at);
    return o->transform();
}

void BM_Movers1000(benchmark::State& state) {
    eng::Engine engine;
    std::vector<tomo::Mover*> movers;
    for (int i = 0; i < kMovers; ++i) {
        std::string n = std::to_string(i);
        auto* m = eng::SceneObject::Create("Moved" + n)->AddComponent<tomo::Mover>();
        m->setStartPos = Key("Start" + n, {0, static_cast<float>(i), 0});
        m->setEndPos = Key("End" + n, {10, static_cast<float>(i), 5});
        m->endTime = 1e6f;  // never ends during the run
        m->Play();
        movers.push_back(m);
    }
    const float dt = 1.0f / 60.0f;
    engine.Frame(dt);  // starts the movers
    engine.Frame(dt);

    // The same interpolation done directly, for the ratio.
    const int rounds = 2000;
    float time = 3.7f;
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        benchmark::DoNotOptimize(time);
        for (tomo::Mover* m : movers) {
            eng::Transform* from = m->startPos();
            eng::Transform* to = m->endPos();
            float d = std::clamp(time / m->completeTime, 0.0f, 1.0f);
            m->transform()->SetPosition(eng::Vector3::Lerp(from->position(), to->position(), d));
        }
        time += dt;
        benchmark::ClobberMemory();
    }
    double plainNs = NanosSince(plainStart) / rounds;

    auto moverStart = Clock::now();
    for (auto _ : state) engine.Frame(dt);
    double moverNs = NanosSince(moverStart) / static_cast<double>(state.iterations());

    // The rest of the frame, with the movers paused (they stay in the update list).
    for (tomo::Mover* m : movers) m->Pause();
    auto restStart = Clock::now();
    for (int r = 0; r < rounds; ++r) engine.Frame(dt);
    double restNs = NanosSince(restStart) / rounds;
    state.counters["movers"] = kMovers;
    state.counters["restOfFrame_us"] = restNs / 1000;
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = moverNs / plainNs;
}
BENCHMARK(BM_Movers1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
