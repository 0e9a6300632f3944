#include "kits/science/images/RowKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/math/Mathf.h"

// The row loops are built for AVX2 and for the base instruction set, the one the processor runs
// picked when the program loads. The float operations are the same either way (AVX2 brings no
// fused multiply-add), so are the bytes.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ROW_LOOP
#define ROW_LOOP
#endif

namespace tomo {

namespace {

using eng::Color;
using eng::Color32;

// A channel in 8 bits, as a Color becomes a Color32 (Clamp01 spelled as two selects, which the
// vectorizer takes where it leaves the nested form).
inline uint8_t ToByte(float c) {
    const float low = c < 0 ? 0.0f : c;
    return static_cast<uint8_t>((low > 1 ? 1.0f : low) * 255.0f + 0.5f);
}

// Pixels of src, each colour byte / 255 as a Color32 becomes a Color, the alpha as it is.
ROW_LOOP void ReadUnits(const Color32* __restrict src, float* __restrict r, float* __restrict g, float* __restrict b,
                        uint8_t* __restrict a, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        r[i] = src[i].r / 255.0f;
        g[i] = src[i].g / 255.0f;
        b[i] = src[i].b / 255.0f;
        a[i] = src[i].a;
    }
}

// Red, green and blue of a run of pixels as floats, one array each, and the alpha in 8 bits: a
// filter passes the alpha through, and a byte / 255 stored back in 8 bits is the byte again.
struct Channels {
    explicit Channels(size_t n) : r(n), g(n), b(n), a(n) {}
    void Set(size_t i, Color c) {
        r[i] = c.r;
        g[i] = c.g;
        b[i] = c.b;
        a[i] = ToByte(c.a);
    }
    void Read(const Color32* src, size_t n) { ReadUnits(src, r.data(), g.data(), b.data(), a.data(), n); }
    std::vector<float> r, g, b;
    std::vector<uint8_t> a;
};

// A 3 x 3 kernel in window order (bottom row first, left to right), each weight times 256.
struct Taps {
    float k[9];
};

// One output row of the convolution from its three window rows: each pixel's nine products
// added in window order from 0, then Offset + sum / factor, 0 when that is not above 0 (no number
// included), at most 255, over 256.
ROW_LOOP void ConvolveRow(float* __restrict out, const float* __restrict r0, const float* __restrict r1,
                          const float* __restrict r2, Taps t, float factor, float offset, int n) {
    for (int i = 0; i < n; ++i) {
        float s = 0;
        s += r0[i] * t.k[0];
        s += r0[i + 1] * t.k[1];
        s += r0[i + 2] * t.k[2];
        s += r1[i] * t.k[3];
        s += r1[i + 1] * t.k[4];
        s += r1[i + 2] * t.k[5];
        s += r2[i] * t.k[6];
        s += r2[i + 1] * t.k[7];
        s += r2[i + 2] * t.k[8];
        const float v = offset + s / factor;
        const float scaled = std::min(v, 255.0f) / 256.0f;
        out[i] = v > 0 ? scaled : 0.0f;
    }
}

// sum[i] += row[i] + row[i + 1] + ... + row[i + size - 1] for i < n, added one at a time from
// the left, four to a pass.
ROW_LOOP void AddRuns(float* __restrict sum, const float* __restrict row, int size, int n) {
    int d = 0;
    for (; d + 4 <= size; d += 4) {
        const float* __restrict p = row + d;
        for (int i = 0; i < n; ++i) sum[i] = (((sum[i] + p[i]) + p[i + 1]) + p[i + 2]) + p[i + 3];
    }
    for (; d < size; ++d) {
        const float* __restrict p = row + d;
        for (int i = 0; i < n; ++i) sum[i] += p[i];
    }
}

ROW_LOOP void Divide(float* __restrict v, float by, int n) {
    for (int i = 0; i < n; ++i) v[i] /= by;
}

// Row y of t and the two pixels right of it; past the picture (those two, or rows at and above
// its top) through t's wrap mode.
void ReadWindowRow(const eng::Texture2D& t, int y, Channels& row) {
    const int w = t.width();
    int x = 0;
    if (y < t.height()) {
        row.Read(t.GetPixels32().data() + static_cast<size_t>(y) * w, w);
        x = w;
    }
    for (; x < w + 2; ++x) row.Set(x, t.GetPixel(x, y));
}

// The row's colours stored as Color32s; they are packed four bytes to a 32-bit word first, which
// vectorizes where byte-by-byte stores do not.
ROW_LOOP void StoreRow(Color32* dst, const float* __restrict r, const float* __restrict g, const float* __restrict b,
                       const uint8_t* __restrict a, int n, std::vector<uint32_t>& words) {
    constexpr bool little = std::endian::native == std::endian::little;
    constexpr int kR = little ? 0 : 24, kG = little ? 8 : 16, kB = little ? 16 : 8, kA = little ? 24 : 0;
    static_assert(sizeof(Color32) == sizeof(uint32_t));
    words.resize(n);
    uint32_t* __restrict w = words.data();
    for (int i = 0; i < n; ++i)
        w[i] = uint32_t{ToByte(r[i])} << kR | uint32_t{ToByte(g[i])} << kG | uint32_t{ToByte(b[i])} << kB |
               uint32_t{a[i]} << kA;
    static_assert(std::is_trivially_copyable_v<Color32>);
    std::memcpy(static_cast<void*>(dst), w, n * sizeof(uint32_t));
}

// The rows of a picture a band of output rows reads, each kept while it is read: row y in slot
// (y - first) % slots, read when asked for beyond the last one read.
class RowRing {
public:
    RowRing(const eng::Texture2D& t, int first, int slots)
        : t_(t), first_(first), next_(first), rows_(slots, Channels(t.width())) {}
    // Makes rows up to `end` (exclusive) available; those before end - slots are let go.
    void ReadTo(int end) {
        const int w = t_.width();
        for (; next_ < end; ++next_) At(next_).Read(t_.GetPixels32().data() + static_cast<size_t>(next_) * w, w);
    }
    Channels& At(int y) { return rows_[(y - first_) % rows_.size()]; }

private:
    const eng::Texture2D& t_;
    int first_, next_;
    std::vector<Channels> rows_;
};

// The mean of the block from (x, y), `size` wide but cut at the right edge, `rows` high, summed
// row by row from the left.
Color BlockMean(RowRing& ring, int w, int x, int y, int size, int rows) {
    const int xe = x + std::min(size, w - x);
    float r = 0, g = 0, b = 0;
    for (int yy = y; yy < y + rows; ++yy) {
        const Channels& row = ring.At(yy);
        for (int xx = x; xx < xe; ++xx) {
            r += row.r[xx];
            g += row.g[xx];
            b += row.b[xx];
        }
    }
    const float n = static_cast<float>((xe - x) * rows);
    return {r / n, g / n, b / n, 1};
}

}  // namespace

std::vector<Color32> Convolve3x3(const eng::Texture2D& t, const Matrix3x3& m) {
    const int w = t.width(), h = t.height();
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    if (w <= 0 || h <= 0) return out;
    Taps taps;
    for (int bb = 0; bb < 3; ++bb)
        for (int a = 0; a < 3; ++a) taps.k[bb * 3 + a] = m.matrix[a][bb] * 256;
    // The three window rows of output row j, row y in slot y % 3.
    std::array<Channels, 3> window{Channels(w + 2), Channels(w + 2), Channels(w + 2)};
    ReadWindowRow(t, 0, window[0]);
    ReadWindowRow(t, 1, window[1]);
    Channels sum(w);
    std::vector<uint32_t> words;
    for (int j = 0; j < h; ++j) {
        ReadWindowRow(t, j + 2, window[(j + 2) % 3]);
        const Channels &r0 = window[j % 3], &r1 = window[(j + 1) % 3], &r2 = window[(j + 2) % 3];
        ConvolveRow(sum.r.data(), r0.r.data(), r1.r.data(), r2.r.data(), taps, m.Factor, m.Offset, w);
        ConvolveRow(sum.g.data(), r0.g.data(), r1.g.data(), r2.g.data(), taps, m.Factor, m.Offset, w);
        ConvolveRow(sum.b.data(), r0.b.data(), r1.b.data(), r2.b.data(), taps, m.Factor, m.Offset, w);
        StoreRow(out.data() + static_cast<size_t>(j) * w, sum.r.data(), sum.g.data(), sum.b.data(), r1.a.data() + 1, w,
                 words);
    }
    return out;
}

std::vector<Color32> BlockMeans(const eng::Texture2D& t, int size, int x0, int y0, int x1, int y1) {
    const int w = t.width(), h = t.height();
    std::vector<Color32> out(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
    if (x0 >= x1 || y0 >= y1) return out;
    RowRing ring(t, y0, std::min(size, h - y0));
    // Blocks from columns below `whole` lie wholly inside the picture's width.
    const int whole = std::clamp(size > w ? 0 : w - size + 1, x0, x1), n = whole - x0;
    Channels sum(n);
    std::vector<uint32_t> words;
    const std::vector<uint8_t> opaque(n, 255);
    for (int y = y0; y < y1; ++y) {
        const int rows = std::min(size, h - y);
        Color32* dst = out.data() + static_cast<size_t>(y) * w;
        ring.ReadTo(y + rows);
        if (n > 0) {
            std::fill(sum.r.begin(), sum.r.end(), 0.0f);
            std::fill(sum.g.begin(), sum.g.end(), 0.0f);
            std::fill(sum.b.begin(), sum.b.end(), 0.0f);
            for (int yy = y; yy < y + rows; ++yy) {
                const Channels& row = ring.At(yy);
                AddRuns(sum.r.data(), row.r.data() + x0, size, n);
                AddRuns(sum.g.data(), row.g.data() + x0, size, n);
                AddRuns(sum.b.data(), row.b.data() + x0, size, n);
            }
            const float count = static_cast<float>(size * rows);
            for (std::vector<float>* c : {&sum.r, &sum.g, &sum.b}) Divide(c->data(), count, n);
            StoreRow(dst + x0, sum.r.data(), sum.g.data(), sum.b.data(), opaque.data(), n, words);
        }
        for (int x = whole; x < x1; ++x) dst[x] = BlockMean(ring, w, x, y, size, rows);
    }
    return out;
}

}  // namespace tomo
