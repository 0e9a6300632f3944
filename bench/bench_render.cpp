// The sample lesson (books/sample, scene "SolarSystem") drawn off screen at 640x360 through EGL
// (llvmpipe where there is no GPU). Each iteration draws one frame and reads it back. Counters:
//   fps            frames drawn and read back per second;
//   submit_ms      until every draw call of the frame is issued: the platform's own work (walking
//                  the scene, sorting, uniforms, interface geometry) plus what the driver does
//                  inside those calls (llvmpipe rasterises when state changes force a flush);
//   driver_ms      glFinish: the driver executing the queued frame;
//   readback_ms    glReadPixels of the frame;
//   platform_share submit / (submit + driver + readback), an upper bound of the platform's share.
// A profile (perf) of this benchmark under llvmpipe puts about 8% of the CPU time in the
// platform's code and the rest in Mesa's shader JIT and rasteriser.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Book.h"
#include "engine/io/Paths.h"
#include "engine/render/OffscreenFrames.h"
#include "engine/scene3d/cameras/Screen.h"
#include "bench/SampleBook.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_SampleLessonFrame(benchmark::State& state) {
    auto book = tomo::bench::LoadSampleBook(state);
    if (!book) return;
    auto data = std::filesystem::temp_directory_path() / "tomo-bench-render";
    eng::Engine engine;
    book->Install();
    eng::SystemInfo::ApplyBookSettings();
    eng::Paths::SetPersistentDataPath(data);
    eng::Screen::SetSize(640, 360);
    std::string error;
    auto frames = eng::render::OffscreenFrames::Create(&error);
    if (!frames) {
        state.SkipWithError(("no off-screen context: " + error).c_str());
        return;
    }
    eng::SceneManager::LoadScene("SolarSystem");
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);

    double submit = 0, driver = 0, readback = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frames->Draw();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        eng::Bitmap shot = frames->renderer().ReadPixels(640, 360);
        benchmark::DoNotOptimize(shot.rgba.data());
        auto t3 = Clock::now();
        submit += Ms(t1 - t0), driver += Ms(t2 - t1), readback += Ms(t3 - t2);
    }
    double n = static_cast<double>(state.iterations());
    double total = submit + driver + readback;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["submit_ms"] = submit / n;
    state.counters["driver_ms"] = driver / n;
    state.counters["readback_ms"] = readback / n;
    state.counters["platform_share"] = total > 0 ? submit / total : 0;
    state.counters["draw_calls"] = frames->renderer().stats().drawCalls;
    frames.reset();
    engine.Shutdown();
    eng::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SampleLessonFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
