// A headless frame of each sample lesson once it has settled (books/sample, 1280x720, nothing
// drawn), against the 16.7 ms of a 60 Hz frame. The "share_pct" counter is the frame's CPU time over
// those 16.7 ms, in percent (the goal: 1% or less for every lesson).
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Book.h"
#include "engine/io/Paths.h"
#include "engine/scene3d/cameras/Screen.h"
#include "bench/SampleBook.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 180;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LessonFrame(benchmark::State& state, const char* scene) {
    auto book = tomo::bench::LoadSampleBook(state);
    if (!book) return;
    double cpu = 0;
    {
        eng::Engine engine;
        book->Install();
        eng::SystemInfo::ApplyBookSettings();
        eng::Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "tomo-bench-lessons");
        eng::Screen::SetSize(1280, 720);
        eng::SceneManager::LoadScene(scene);
        for (int i = 0; i < kSettleFrames; ++i) engine.Frame(kFrame);
        const double start = CpuSeconds();
        for (auto _ : state) engine.Frame(kFrame);
        cpu = (CpuSeconds() - start) / static_cast<double>(state.iterations());
        engine.Shutdown();
    }
    state.counters["frame_us"] = cpu * 1e6;
    state.counters["share_pct"] = cpu / 0.0167 * 100;
}

BENCHMARK_CAPTURE(BM_LessonFrame, SolarSystem, "SolarSystem")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LessonFrame, FunctionPlot, "FunctionPlot")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LessonFrame, History, "History")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LessonFrame, Optics, "Optics")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LessonFrame, Lab, "Lab")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LessonFrame, Globe, "Globe")->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
