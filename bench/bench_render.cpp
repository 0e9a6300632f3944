// The sample lesson (books/sample, scene "SolarSystem") drawn off screen through EGL (llvmpipe
// where there is no GPU), at 640x360 and at 1920x1080. Each iteration draws one frame and reads it
// back. Counters:
//   fps            frames drawn and read back per second;
//   submit_ms      until every draw call of the frame is issued: the platform's own work (walking
//                  the scene, sorting, uniforms, interface geometry) plus what the driver does
//                  inside those calls (llvmpipe rasterises when state changes force a flush);
//   own_ms         the platform's own CPU time per frame: the thread's CPU time of frames
//                  submitted with every GL call that only sets state or draws skipped (calls
//                  that make, free or read something still reach the driver);
//   own_wall_ms    the platform's share of submit_ms: submit_ms less the time spent inside GL
//                  calls (each GL function the renderer calls is wrapped with a clock) and less
//                  the clock readings themselves; on a busy or pinned CPU it also holds the
//                  time the driver's threads took the CPU away between calls;
//   gl_ms          the time spent inside those GL calls while submitting; gl_calls their number;
//   driver_ms      glFinish: the driver executing the queued frame;
//   readback_ms    glReadPixels of the frame;
//   platform_share submit / (submit + driver + readback), an upper bound of the platform's share.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <type_traits>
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

// Time spent inside GL calls. libepoxy reaches every GL function through a pointer it fills in on
// the first call; once the frames have been drawn a few times, each pointer the renderer uses is
// the driver's, and is swapped here for a wrapper that reads the clock around the call.
struct InsideGl {
    static inline Clock::duration time{};
    static inline long calls = 0;
};

// The void GL functions that write out what they make or read (names, values) or free what
// was made: a frame drawn with the others skipped still reaches these.
template <auto Slot>
constexpr bool Keeps() {
    const void* slot = Slot;
    for (const void* kept : {static_cast<const void*>(&glGenBuffers), static_cast<const void*>(&glGenFramebuffers),
                             static_cast<const void*>(&glGenRenderbuffers), static_cast<const void*>(&glGenTextures),
                             static_cast<const void*>(&glGenVertexArrays), static_cast<const void*>(&glGetIntegerv),
                             static_cast<const void*>(&glDeleteBuffers), static_cast<const void*>(&glDeleteTextures),
                             static_cast<const void*>(&glDeleteVertexArrays), static_cast<const void*>(&glDeleteFramebuffers),
                             static_cast<const void*>(&glDeleteRenderbuffers)})
        if (slot == kept) return true;
    return false;
}

template <auto Slot>
struct Timed;
template <class R, class... A, R (**Slot)(A...)>
struct Timed<Slot> {
    static inline R (*real)(A...) = nullptr;
    static R Call(A... a) {
        const auto start = Clock::now();
        struct Stop {
            Clock::time_point start;
            ~Stop() {
                InsideGl::time += Clock::now() - start;
                ++InsideGl::calls;
            }
        } stop{start};
        return real(a...);
    }
    // Does nothing in place of a call that only changes GL state or draws; calls that return or
    // write out a value still reach the driver.
    static R Skip(A... a) {
        if constexpr (std::is_void_v<R> && !Keeps<Slot>()) return;
        else return real(a...);
    }
    static void Wrap(bool skip = false) {
        if (real) return;
        real = *Slot;
        *Slot = skip ? &Skip : &Call;
    }
    static void Unwrap() {
        if (real) *Slot = real;
        real = nullptr;
    }
};

// Every GL function engine/render calls while drawing a frame.
#define TOMO_FRAME_GL(X)                                                                                         \
    X(glActiveTexture) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) X(glBindTexture)                \
    X(glBindVertexArray) X(glBlendFunc) X(glBlendFuncSeparate) X(glBufferData) X(glCheckFramebufferStatus)        \
    X(glClear) X(glClearColor) X(glClearStencil) X(glColorMask) X(glCullFace) X(glDepthFunc) X(glDepthMask)        \
    X(glDisable) X(glDrawArrays) X(glDrawElements) X(glEnable) X(glEnableVertexAttribArray)                       \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) X(glGenFramebuffers)    \
    X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGetIntegerv) X(glGetUniformLocation)          \
    X(glPixelStorei) X(glRenderbufferStorage) X(glScissor) X(glStencilFunc) X(glStencilMask) X(glStencilOp)       \
    X(glTexImage2D) X(glTexParameteri) X(glTexParameteriv) X(glTexSubImage2D) X(glUniform1f) X(glUniform1i)       \
    X(glUniform3f) X(glUniform4f) X(glUniform4fv) X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glUseProgram)     \
    X(glVertexAttribPointer) X(glViewport) X(glDeleteBuffers) X(glDeleteTextures) X(glDeleteVertexArrays)         \
    X(glDeleteFramebuffers) X(glDeleteRenderbuffers)

void WrapGl(bool skip = false) {
#define TOMO_WRAP(f) Timed<&f>::Wrap(skip);
    TOMO_FRAME_GL(TOMO_WRAP)
#undef TOMO_WRAP
}
void UnwrapGl() {
#define TOMO_UNWRAP(f) Timed<&f>::Unwrap();
    TOMO_FRAME_GL(TOMO_UNWRAP)
#undef TOMO_UNWRAP
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// What one clock reading costs, so the readings of the wrappers can be taken out of own_ms.
Clock::duration ClockReading() {
    constexpr int kReadings = 100000;
    const auto start = Clock::now();
    Clock::time_point last{};
    for (int i = 0; i < kReadings; ++i) last = Clock::now();
    benchmark::DoNotOptimize(last);
    return (Clock::now() - start) / kReadings;
}

void BM_SampleLessonFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto book = tomo::bench::LoadSampleBook(state);
    if (!book) return;
    auto data = std::filesystem::temp_directory_path() / "tomo-bench-render";
    eng::Engine engine;
    book->Install();
    eng::SystemInfo::ApplyBookSettings();
    eng::Paths::SetPersistentDataPath(data);
    eng::Screen::SetSize(width, height);
    std::string error;
    auto frames = eng::render::OffscreenFrames::Create(&error);
    if (!frames) {
        state.SkipWithError(("no off-screen context: " + error).c_str());
        return;
    }
    eng::SceneManager::LoadScene("SolarSystem");
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    for (int i = 0; i < 3; ++i) frames->Draw();  // every GL function of a frame reached once
    glFinish();
    const double reading = Ms(ClockReading());
    WrapGl();
    InsideGl::time = {};
    InsideGl::calls = 0;

    double submit = 0, driver = 0, readback = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frames->Draw();
        auto t1 = Clock::now();
        UnwrapGl();
        glFinish();
        auto t2 = Clock::now();
        eng::Bitmap shot = frames->renderer().ReadPixels(width, height);
        benchmark::DoNotOptimize(shot.rgba.data());
        auto t3 = Clock::now();
        submit += Ms(t1 - t0), driver += Ms(t2 - t1), readback += Ms(t3 - t2);
        WrapGl();
    }
    UnwrapGl();
    const double inside = Ms(InsideGl::time), calls = static_cast<double>(InsideGl::calls);
    // The same frame submitted with the GL calls that only set state or draw skipped: the
    // thread's CPU time is then the platform's own alone.
    WrapGl(true);
    constexpr int kSkippedFrames = 50;
    const double cpuStart = CpuMs();
    for (int i = 0; i < kSkippedFrames; ++i) frames->Draw();
    const double ownCpu = (CpuMs() - cpuStart) / kSkippedFrames;
    UnwrapGl();
    double n = static_cast<double>(state.iterations());
    double total = submit + driver + readback;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["submit_ms"] = submit / n;
    // Each wrapped call reads the clock twice: about one reading falls inside the measured call.
    state.counters["own_wall_ms"] = (submit - inside - calls * reading) / n;
    state.counters["own_ms"] = ownCpu;
    state.counters["gl_ms"] = inside / n;
    state.counters["gl_calls"] = calls / n;
    state.counters["driver_ms"] = driver / n;
    state.counters["readback_ms"] = readback / n;
    state.counters["platform_share"] = total > 0 ? submit / total : 0;
    state.counters["draw_calls"] = frames->renderer().stats().drawCalls;
    frames.reset();
    engine.Shutdown();
    eng::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SampleLessonFrame)->Args({640, 360})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
