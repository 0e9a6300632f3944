// Core dispatch, messages, scene loading and routines against their plain C++ baselines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Screen.h"

// The baseline calls the same work through a plain interface on the same objects, one real call
// each, as the engine calls an Update it cannot see. Inside the unnamed namespace the compiler
// would know every class implementing the interface and turn the loop into plain stores; an
// inlined Tick would do the same.
namespace bench {
struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};
}  // namespace bench

namespace {

using bench::Tickable;

class Spinner : public eng::Behaviour, public Tickable {
    TOMO_COMPONENT(Spinner)
    float angle = 0;
    void Nudge() { angle += 1; }
    __attribute__((noinline)) void Tick() override { angle += 0.5f; }

protected:
    void Update() override { angle += 0.5f; }
};

class Idle : public eng::Behaviour {
    TOMO_COMPONENT(Idle)
};

class Waiter : public eng::Behaviour {
    TOMO_COMPONENT(Waiter)
    int resumed = 0;
    eng::Routine Loop() {
        for (;;) {
            ++resumed;
            co_await eng::NextFrame();
        }
    }
};

}  // namespace

TOMO_REGISTER(Spinner, eng::Behaviour, fields(angle), methods(Nudge))
TOMO_REGISTER(Idle, eng::Behaviour)
TOMO_REGISTER(Waiter, eng::Behaviour)

namespace {

void Populate(std::vector<Spinner*>* updating) {
    // Two components an object (besides its transform): one that updates, one that does not.
    for (int i = 0; i < 10000; ++i) {
        auto* o = eng::SceneObject::Create("o");
        auto* s = o->AddComponent<Spinner>();
        if (updating) updating->push_back(s);
        o->AddComponent<Idle>();
    }
}

void BM_FrameOf10kObjects(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    Populate(nullptr);
    engine.Frame(1.0f / 60);  // starts
    engine.Frame(1.0f / 60);  // drops the idle ones from the update list
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10kObjects);

// The same 10,000 objects, and one plain virtual call per updating component.
void BM_PlainLoopOf10kVirtualCalls(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    std::vector<Spinner*> spinners;
    Populate(&spinners);
    std::vector<Tickable*> items(spinners.begin(), spinners.end());
    for (auto _ : state)
        for (Tickable* p : items) p->Tick();
    benchmark::DoNotOptimize(items.data());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainLoopOf10kVirtualCalls);

// The same work written into the loop, no call at all: what walking these objects costs.
void BM_PlainLoopOf10kInlineUpdates(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    std::vector<Spinner*> items;
    Populate(&items);
    for (auto _ : state)
        for (Spinner* p : items) p->angle += 0.5f;
    benchmark::DoNotOptimize(items.data());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainLoopOf10kInlineUpdates);

void BM_MessageToObjectWith5Components(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    auto* o = eng::SceneObject::Create("o");
    for (int i = 0; i < 3; ++i) o->AddComponent<Idle>();
    o->AddComponent<Spinner>();  // with the transform: 5 components
    static const eng::Name nudge("Nudge");
    for (auto _ : state) o->SendMessage(nudge);
}
BENCHMARK(BM_MessageToObjectWith5Components);

__attribute__((noinline)) void CallDirect(Spinner* s) { s->Nudge(); }

void BM_DirectCall(benchmark::State& state) {
    eng::Engine engine;
    auto* s = eng::SceneObject::Create("o")->AddComponent<Spinner>();
    for (auto _ : state) CallDirect(s);
    benchmark::DoNotOptimize(s->angle);
}
BENCHMARK(BM_DirectCall);

// A scene file of 10,000 objects, each with a position and one component.
std::string SceneTextOf10kObjects() {
    eng::Json objects = eng::Json::array();
    for (int i = 0; i < 10000; ++i)
        objects.push_back({{"name", "o" + std::to_string(i)},
                           {"transform", {{"localPosition", {i, 0, 0}}}},
                           {"components", {{{"type", "Spinner"}, {"angle", i}}}}});
    eng::Json doc{{"objects", objects}};
    return doc.dump();
}

void BM_LoadSceneOf10kObjects(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    std::string text = SceneTextOf10kObjects();
    // Reading the file's text and building count; tearing the scene down again does not.
    eng::Engine engine;
    for (auto _ : state) {
        auto scene = std::make_unique<eng::Scene>("bench", 0);
        eng::SceneLoader::LoadSceneText(text, "bench.json", *scene);
        benchmark::DoNotOptimize(scene->rootCount());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadSceneOf10kObjects)->Unit(benchmark::kMillisecond);

// The load's baseline: the same scene text parsed into a document by the JSON library alone.
void BM_ParseSceneTextOf10kObjectsJsonOnly(benchmark::State& state) {
    std::string text = SceneTextOf10kObjects();
    for (auto _ : state) {
        eng::Json doc = eng::Json::parse(text);
        benchmark::DoNotOptimize(doc["objects"].size());
    }
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseSceneTextOf10kObjectsJsonOnly)->Unit(benchmark::kMillisecond);

// Destroying many roots of a scene one by one, first to last: the time per root should not
// grow with the number of roots.
void BM_DestroyRootsOneByOne(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<eng::SceneObject*> roots(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& r : roots) r = eng::SceneObject::Create("r");
        state.ResumeTiming();
        for (auto* r : roots) eng::DestroyImmediate(r);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_DestroyRootsOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_1000RoutinesWaitingOneFrame(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    auto* o = eng::SceneObject::Create("o");
    auto* w = o->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) w->StartRoutine(w->Loop());
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_1000RoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);

// Module state reached on hot paths: each call finds the current engine's subsystem.
void BM_ScreenWidth(benchmark::State& state) {
    eng::Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(eng::Screen::width());
}
BENCHMARK(BM_ScreenWidth);

void BM_InputGetKeyCode(benchmark::State& state) {
    eng::Engine engine;
    eng::Input::Feed().KeyDown("space");
    engine.Frame(1.0f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Input::GetKey(eng::KeyCode::Space));
}
BENCHMARK(BM_InputGetKeyCode);

void BM_TimeDeltaTime(benchmark::State& state) {
    eng::Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(eng::Time::deltaTime());
}
BENCHMARK(BM_TimeDeltaTime);

}  // namespace

BENCHMARK_MAIN();
