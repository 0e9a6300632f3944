// One eraser frame over 100 strokes of 1,000 points: the eraser's band preselects the segments
// it may touch, against the same step testing every segment of every stroke.
#include <benchmark/benchmark.h>

#include <memory>

#include "annotation/pen/AnnotationLineRendererMk2.h"
#include "engine/core/Engine.h"

namespace {

using Store = tomo::AnnotationLineRendererMk2;

// Strokes along x, 0.05 apart in y, a point every 0.01.
void Fill(Store& store) {
    store.lines.clear();
    for (int s = 0; s < 100; ++s) {
        auto line = std::make_unique<Store::PointSequence>(0.05f, nullptr, &store);
        for (int i = 0; i < 1000; ++i) line->points.push_back({-5 + 0.01f * static_cast<float>(i), 0.05f * s, 0});
        store.lines.push_back(std::move(line));
    }
}

// A frame's drag of the eraser across six strokes.
void Frame(benchmark::State& state, bool preselect) {
    eng::Engine engine;
    Store store(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(store);
        state.ResumeTiming();
        store.EraseLinePlaneByPoints({0.3f, 1.0f, 0}, {0.3f, 1.3f, 0}, {0, 0, 1}, 0.05f, preselect);
        benchmark::DoNotOptimize(store.lines.size());
    }
    state.counters["strokes"] = static_cast<double>(store.lines.size());
}

void BM_EraserFrameBand(benchmark::State& state) { Frame(state, true); }
void BM_EraserFrameEverySegment(benchmark::State& state) { Frame(state, false); }

BENCHMARK(BM_EraserFrameBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraserFrameEverySegment)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
