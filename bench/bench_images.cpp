// Image filters and the close-blur composite on 512 x 512 pictures, each against a plain loop over
// the raw pixel array with the same arithmetic, in the same run (the "ratio" counter is the
// filter's time over the plain loop's; it should stay within 2).
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/BlurKernels.h"
#include "kits/science/images/ImageProcess.h"

namespace {

using eng::Color;
using Clock = std::chrono::steady_clock;
constexpr int kSize = 512;

std::shared_ptr<eng::Texture2D> Picture() {
    auto t = std::make_shared<eng::Texture2D>(kSize, kSize);
    t->wrapMode = eng::TextureWrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, Color{x / 512.0f, y / 512.0f, ((x ^ y) & 255) / 255.0f, 1});
    return t;
}

template <class F>
double Nanoseconds(F f, int runs = 3) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) f();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / runs;
}

// The plain loops: the picture as floats, every read clamped, the result stored as 8 bits.
std::vector<eng::Color32> PlainConvolution(const eng::Texture2D& t, const float k[3][3], float factor, float offset) {
    const std::vector<Color> px = t.GetPixels();
    std::vector<Color> out(px.size());
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            float r = 0, g = 0, b = 0;
            for (int bb = 0; bb < 3; ++bb)
                for (int a = 0; a < 3; ++a) {
                    const Color& c = px[std::min(j + bb, kSize - 1) * kSize + std::min(i + a, kSize - 1)];
                    r += c.r * k[a][bb] * 256;
                    g += c.g * k[a][bb] * 256;
                    b += c.b * k[a][bb] * 256;
                }
            auto ch = [&](float s) { return std::clamp(offset + s / factor, 0.0f, 255.0f) / 256.0f; };
            out[j * kSize + i] = {ch(r), ch(g), ch(b), px[std::min(j + 1, kSize - 1) * kSize + std::min(i + 1, kSize - 1)].a};
        }
    std::vector<eng::Color32> bytes(out.begin(), out.end());
    return bytes;
}

std::vector<eng::Color32> PlainBlockBlur(const eng::Texture2D& t, int size) {
    const std::vector<Color> px = t.GetPixels();
    std::vector<Color> out(px.size());
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const int xe = std::min(x + size, kSize), ye = std::min(y + size, kSize);
            float r = 0, g = 0, b = 0;
            for (int yy = y; yy < ye; ++yy)
                for (int xx = x; xx < xe; ++xx) {
                    r += px[yy * kSize + xx].r;
                    g += px[yy * kSize + xx].g;
                    b += px[yy * kSize + xx].b;
                }
            const float n = static_cast<float>((xe - x) * (ye - y));
            for (int yy = y; yy < ye; ++yy)
                for (int xx = x; xx < xe; ++xx) out[yy * kSize + xx] = {r / n, g / n, b / n, 1};
        }
    return std::vector<eng::Color32>(out.begin(), out.end());
}

std::vector<eng::Color32> PlainCloseBlend(const eng::Texture2D& t, const eng::Texture2D& mask, int s, Color key,
                                          float threshold) {
    const std::vector<Color> px = t.GetPixels(), mk = mask.GetPixels();
    std::vector<Color> out(px.size(), Color{0, 0, 0, 0});
    for (int i = s; i < kSize - s; ++i)
        for (int j = s; j < kSize - s; ++j) {
            const Color& m = mk[j * kSize + i];
            if (std::abs(m.r - key.r) < threshold && std::abs(m.g - key.g) < threshold && std::abs(m.b - key.b) < threshold) {
                out[j * kSize + i] = {px[j * kSize + i].r, px[j * kSize + i].g, px[j * kSize + i].b, 1};
                continue;
            }
            float r = 0, g = 0, b = 0;
            for (int k = i - s; k < i + s; ++k) {
                const Color& c = px[j * kSize + std::clamp(k, 0, kSize - 1)];
                r += c.r;
                g += c.g;
                b += c.b;
            }
            const float d = static_cast<float>(2 * s + 1);
            out[j * kSize + i] = {r / d, g / d, b / d, 1};
        }
    return std::vector<eng::Color32>(out.begin(), out.end());
}

void BM_Convolution3x3_512(benchmark::State& state) {
    eng::Engine engine;
    auto picture = Picture();
    const float laplace[3][3] = {{0, 1, 0}, {1, -4, 1}, {0, 1, 0}};
    const double plain = Nanoseconds([&] { benchmark::DoNotOptimize(PlainConvolution(*picture, laplace, 4, 0)); });
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(tomo::ImageProcess::SetEdgeDetection(picture));
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_Convolution3x3_512)->Unit(benchmark::kMillisecond);

void BM_BlockBlur4_512(benchmark::State& state) {
    eng::Engine engine;
    auto picture = Picture();
    const double plain = Nanoseconds([&] { benchmark::DoNotOptimize(PlainBlockBlur(*picture, 4)); });
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(tomo::ImageProcess::SetBlur(picture, 4));
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_BlockBlur4_512)->Unit(benchmark::kMillisecond);

void BM_CloseBlurComposite_512(benchmark::State& state) {
    eng::Engine engine;
    auto picture = Picture();
    auto mask = std::make_shared<eng::Texture2D>(kSize, kSize);
    const Color key{0, 1, 0, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) mask->SetPixel(x, y, (x / 64 + y / 64) % 2 ? key : Color::white);
    tomo::CloseBlend blend{tomo::BlurType::Linear, key, 0.005f, 1, false};
    const double plain = Nanoseconds([&] { benchmark::DoNotOptimize(PlainCloseBlend(*picture, *mask, 3, key, 0.005f)); });
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(blend.SimpleBlend(*picture, *mask, 3));
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_CloseBlurComposite_512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
