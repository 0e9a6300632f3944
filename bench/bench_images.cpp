// Image filters and the close-blur composite on 512 x 512 pictures, each against a plain loop over
// the raw pixel array with the same arithmetic, in the same run (the "ratio" counter is the
// filter's time over the plain loop's; it should stay within 1.5, and the convolution and the
// block blur within 2 ms).
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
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

// The plain loops of the filters' arithmetic, written for speed as the filters are: the rows a
// pixel reads as float planes (byte / 255), each pixel's sum in the filter's order, a row at a
// time so the compiler vectorizes it, and built for AVX2 too; the bytes packed a word at a time.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define PLAIN_LOOP __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef PLAIN_LOOP
#define PLAIN_LOOP
#endif

uint8_t Byte(float c) {
    const float low = c < 0 ? 0.0f : c;
    return static_cast<uint8_t>((low > 1 ? 1.0f : low) * 255.0f + 0.5f);
}

uint32_t Word(float r, float g, float b, uint8_t a) {
    static_assert(std::endian::native == std::endian::little);
    return uint32_t{Byte(r)} | uint32_t{Byte(g)} << 8 | uint32_t{Byte(b)} << 16 | uint32_t{a} << 24;
}

// Row y of the picture (clamped: rows past the top repeat the top one, and the two pixels past the
// right edge its last pixel).
struct PlainRow {
    float r[kSize + 2], g[kSize + 2], b[kSize + 2];
    uint8_t a[kSize + 2];
    void Read(const std::vector<eng::Color32>& px, int y) {
        const eng::Color32* src = &px[std::min(y, kSize - 1) * kSize];
        for (int x = 0; x < kSize; ++x) {
            r[x] = src[x].r / 255.0f;
            g[x] = src[x].g / 255.0f;
            b[x] = src[x].b / 255.0f;
            a[x] = src[x].a;
        }
        for (int x = kSize; x < kSize + 2; ++x) {
            r[x] = r[kSize - 1];
            g[x] = g[kSize - 1];
            b[x] = b[kSize - 1];
            a[x] = a[kSize - 1];
        }
    }
};

// The 3 x 3 convolution, the window of pixel (i, j) spanning (i..i+2, j..j+2); row y in slot y % 3.
PLAIN_LOOP std::vector<eng::Color32> PlainConvolution(const eng::Texture2D& t, const float k[3][3], float factor,
                                                      float offset) {
    const std::vector<eng::Color32>& px = t.GetPixels32();
    std::vector<PlainRow> rows(3);
    rows[0].Read(px, 0);
    rows[1].Read(px, 1);
    float taps[9];
    for (int q = 0; q < 9; ++q) taps[q] = k[q % 3][q / 3] * 256;
    auto scale = [&](float s) {
        const float v = offset + s / factor;
        const float c = std::min(v, 255.0f) / 256.0f;
        return v > 0 ? c : 0.0f;
    };
    std::vector<eng::Color32> out(kSize * kSize);
    uint32_t words[kSize];
    for (int j = 0; j < kSize; ++j) {
        rows[(j + 2) % 3].Read(px, j + 2);
        const PlainRow* w[3] = {&rows[j % 3], &rows[(j + 1) % 3], &rows[(j + 2) % 3]};
        for (int i = 0; i < kSize; ++i) {
            float sr = 0, sg = 0, sb = 0;
            for (int q = 0; q < 9; ++q) {
                sr += w[q / 3]->r[i + q % 3] * taps[q];
                sg += w[q / 3]->g[i + q % 3] * taps[q];
                sb += w[q / 3]->b[i + q % 3] * taps[q];
            }
            words[i] = Word(scale(sr), scale(sg), scale(sb), w[1]->a[i + 1]);
        }
        std::memcpy(static_cast<void*>(&out[j * kSize]), words, sizeof words);
    }
    return out;
}

// The 4-block means: pixel (x, y) gets the mean of the block from it, cut at the picture's edges,
// summed row by row from the left; row y in slot y % 4.
PLAIN_LOOP std::vector<eng::Color32> PlainBlockBlur(const eng::Texture2D& t) {
    constexpr int kBlock = 4, kWhole = kSize - kBlock + 1;
    const std::vector<eng::Color32>& px = t.GetPixels32();
    std::vector<PlainRow> rows(kBlock);
    for (int y = 0; y < kBlock - 1; ++y) rows[y].Read(px, y);
    std::vector<eng::Color32> out(kSize * kSize);
    uint32_t words[kSize];
    float sr[kWhole], sg[kWhole], sb[kWhole];
    for (int y = 0; y < kSize; ++y) {
        const int n = std::min(kBlock, kSize - y);
        if (y + kBlock - 1 < kSize) rows[(y + kBlock - 1) % kBlock].Read(px, y + kBlock - 1);
        std::fill(sr, sr + kWhole, 0.0f);
        std::fill(sg, sg + kWhole, 0.0f);
        std::fill(sb, sb + kWhole, 0.0f);
        for (int yy = y; yy < y + n; ++yy) {
            const PlainRow& row = rows[yy % kBlock];
            for (int x = 0; x < kWhole; ++x) {
                sr[x] = (((sr[x] + row.r[x]) + row.r[x + 1]) + row.r[x + 2]) + row.r[x + 3];
                sg[x] = (((sg[x] + row.g[x]) + row.g[x + 1]) + row.g[x + 2]) + row.g[x + 3];
                sb[x] = (((sb[x] + row.b[x]) + row.b[x + 1]) + row.b[x + 2]) + row.b[x + 3];
            }
        }
        const float count = static_cast<float>(kBlock * n);
        for (int x = 0; x < kWhole; ++x) words[x] = Word(sr[x] / count, sg[x] / count, sb[x] / count, 255);
        for (int x = kWhole; x < kSize; ++x) {
            float cr = 0, cg = 0, cb = 0;
            for (int yy = y; yy < y + n; ++yy)
                for (int xx = x; xx < kSize; ++xx) {
                    cr += rows[yy % kBlock].r[xx];
                    cg += rows[yy % kBlock].g[xx];
                    cb += rows[yy % kBlock].b[xx];
                }
            const float m = static_cast<float>((kSize - x) * n);
            words[x] = Word(cr / m, cg / m, cb / m, 255);
        }
        std::memcpy(static_cast<void*>(&out[y * kSize]), words, sizeof words);
    }
    return out;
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

// Sets "ratio" to the filter's time per call over the plain loop's, both timed in this run, after
// checking that the two give the same pixels.
template <class Filter, class Plain>
void Compare(benchmark::State& state, Filter filter, Plain plain) {
    constexpr int kPlainRuns = 20;
    if (filter()->GetPixels32() != plain()) {
        state.SkipWithError("the plain loop gives other pixels than the filter");
        return;
    }
    auto start = Clock::now();
    for (int i = 0; i < kPlainRuns; ++i) benchmark::DoNotOptimize(plain());
    const double plainTime = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kPlainRuns;
    start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(filter());
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    state.counters["ratio"] = ours / plainTime;
}

void BM_Convolution3x3_512(benchmark::State& state) {
    eng::Engine engine;
    auto picture = Picture();
    const float laplace[3][3] = {{0, 1, 0}, {1, -4, 1}, {0, 1, 0}};
    Compare(state, [&] { return tomo::ImageProcess::SetEdgeDetection(picture); },
            [&] { return PlainConvolution(*picture, laplace, 4, 0); });
}
BENCHMARK(BM_Convolution3x3_512)->Unit(benchmark::kMillisecond);

void BM_BlockBlur4_512(benchmark::State& state) {
    eng::Engine engine;
    auto picture = Picture();
    Compare(state, [&] { return tomo::ImageProcess::SetBlur(picture, 4); }, [&] { return PlainBlockBlur(*picture); });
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
    tomo::CloseBlendBuffers buffers;  // kept across calls, as the component keeps them
    Compare(state, [&] { return blend.SimpleBlend(*picture, *mask, 3, buffers); },
            [&] { return PlainCloseBlend(*picture, *mask, 3, key, 0.005f); });
}
BENCHMARK(BM_CloseBlurComposite_512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
