// Invoking an eng::Event with several runtime listeners, against a plain loop over the same
// functions. The "allocs/call" counter counts heap allocations made by the invocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/routines/Event.h"

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of this executable (kept out of line, so that the compiler does not
// pair the inlined malloc and free with the new and delete expressions of the callers).
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kListeners = 8;

void Report(benchmark::State& state, long before) {
    long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kListeners);
}

void BM_InvokeEventWith8Listeners(benchmark::State& state) {
    eng::Event<int> event;
    int sum = 0;
    for (int i = 0; i < kListeners; ++i) event.AddListener([&sum, i](int v) { sum += v + i; });
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) event.Invoke(1);
    Report(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_InvokeEventWith8Listeners);

// The same with every listener bound to a live scene object (one liveness check a call).
void BM_InvokeEventWith8OwnerBoundListeners(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    eng::Event<int> event;
    int sum = 0;
    for (int i = 0; i < kListeners; ++i)
        event.AddListener(eng::SceneObject::Create("owner"), [&sum, i](int v) { sum += v + i; });
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) event.Invoke(1);
    Report(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_InvokeEventWith8OwnerBoundListeners);

// The baseline: the same functions called from a plain vector.
void BM_PlainLoopOf8Functions(benchmark::State& state) {
    std::vector<std::function<void(int)>> fns;
    int sum = 0;
    for (int i = 0; i < kListeners; ++i) fns.emplace_back([&sum, i](int v) { sum += v + i; });
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        for (auto& f : fns) f(1);
    Report(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainLoopOf8Functions);

}  // namespace

BENCHMARK_MAIN();
