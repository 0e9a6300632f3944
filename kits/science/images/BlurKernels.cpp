/*
 * Blurs pictures on the processor, with or without a mask that decides pixel by pixel what is
 * blurred and what stays sharp. The source is copied into a Canvas, a Sum collects the samples
 * around a pixel, and an Output takes the colours and becomes the texture. Reads are clamped to
 * the edge and writes outside are dropped, so kernels may reach past the border. Pixels that a
 * loop leaves out stay transparent. Radii are clamped from 1 to kMostBlurRadius before use.
 */
#include "kits/science/images/BlurKernels.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>


namespace tomo {

namespace {

using eng::Color;

// Reads clamped to the picture, from a float copy of its pixels (its own, or a kept one).
struct Canvas {
    // Only the address of `own` is passed on. The other constructor fills it in its body, when the
    // members already exist.
    explicit Canvas(const eng::Texture2D& t) : Canvas(t, own) {}
    Canvas(const eng::Texture2D& t, std::vector<Color>& store) : width(t.width()), height(t.height()), pixels(&store) {
        const std::vector<eng::Color32>& p = t.GetPixels32();
        store.assign(p.begin(), p.end());
    }
    // A copy would still point at the pixels of the first canvas, so copying is forbidden.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Color At(int x, int y) const {
        // Needs at least one column and one row, since std::clamp requires its lower bound not to
        // exceed the upper one.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return (*pixels)[static_cast<size_t>(y) * width + x];
    }
    std::vector<Color> own;
    int width, height;
    const std::vector<Color>* pixels;
};

// Writes only inside the picture; starts clear.
struct Output {
    Output(int w, int h) : Output(w, h, own) {}
    Output(int w, int h, std::vector<Color>& store) : width(w), height(h), pixels(store) {
        // The assignment also wipes what an earlier call left in a kept store.
        store.assign(static_cast<size_t>(w) * h, Color{0, 0, 0, 0});
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    void Put(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
    }
    // Fills a square of 2 by 2 pixels from (x, y) upwards; at the last column or row Put drops the
    // part outside.
    void PutBlock(int x, int y, Color c) {
        Put(x, y, c);
        Put(x + 1, y, c);
        Put(x, y + 1, c);
        Put(x + 1, y + 1, c);
    }
    TexturePtr Texture() const {
        std::vector<eng::Color32> bytes(pixels.begin(), pixels.end());
        auto t = std::make_shared<eng::Texture2D>(width, height, std::move(bytes), eng::TextureFormat::ARGB32);
        t->Apply();
        return t;
    }
    // Into `kept` when it has this size, else into a new texture that becomes the kept one.
    TexturePtr Texture(TexturePtr& kept) const {
        // A reused texture is rewritten in place, so everyone holding it from an earlier call sees
        // the new picture.
        if (!kept || kept->width() != width || kept->height() != height || kept->format() != eng::TextureFormat::ARGB32)
            return kept = Texture();
        kept->SetPixels(pixels);
        kept->Apply();
        return kept;
    }
    std::vector<Color> own;
    int width, height;
    std::vector<Color>& pixels;
};

// Adds up colour without alpha; results are opaque. Mean divides by the number of samples and
// gives black for none, while Over divides by whatever the caller passes.
struct Sum {
    float r = 0, g = 0, b = 0;
    int n = 0;
    void Add(Color c) {
        r += c.r;
        g += c.g;
        b += c.b;
        ++n;
    }
    Color Over(float d) const { return Color{r / d, g / d, b / d, 1}; }
    Color Mean() const { return n > 0 ? Over(static_cast<float>(n)) : Color{0, 0, 0, 1}; }
};

// Row y, columns x - a to x + a - 1.
void AddRow(Sum& s, const Canvas& c, int x, int y, int a, int step = 1) {
    // The row is not symmetric: x = 10 and a = 2 read columns 8 to 11, and with step 2 just 8 and
    // 10.
    for (int k = x - a; k < x + a; k += step) s.Add(c.At(k, y));
}
// Column x, rows y - a to y + a - 1 except row y.
void AddColumn(Sum& s, const Canvas& c, int x, int y, int a) {
    for (int k = y - a; k < y + a; ++k)
        if (k != y) s.Add(c.At(x, k));
}

Color SharpTint(Color c) { return Color{c.r - 0.08f, c.g - 0.08f, c.b + 0.6f, 1}; }
// The preview tint of blurred pixels, channels as the preview has always shown them.
Color BlurTint(Color c) { return Color{c.r, 8, c.g + 0.8f, c.b - 0.08f}; }

// Compares red alone, after conversion to bytes, so differences too small for a byte vanish.
bool SameRed(Color a, Color b) { return eng::Color32(a).r == eng::Color32(b).r; }

}  // namespace

bool IsMaskBackground(Color m, Color key, float t) {
    // Both bounds are exclusive, so a tolerance of 0 matches nothing. With key 0.5 and tolerance
    // 0.1, 0.45 is inside and 0.65 is not; all three channels must pass.
    auto inside = [t](float v, float k) { return v > k - t && v < k + t; };
    return inside(m.r, key.r) && inside(m.g, key.g) && inside(m.b, key.b);
}

TexturePtr CompareSize(const eng::Texture2D& a, const eng::Texture2D& b) {
    // Width alone decides, and `a` wins a tie.
    const eng::Texture2D& s = a.width() < b.width() ? b : a;
    return std::make_shared<eng::Texture2D>(s.width(), s.height(), eng::TextureFormat::ARGB32);
}

std::pair<int, int> GetTextureDiferenceRatio(const eng::Texture2D& a, const eng::Texture2D& b) {
    if (b.width() <= 0 || b.height() <= 0) return {0, 0};
    // Whole-number division: 1920 over 960 gives 2, 1000 over 1920 gives 0.
    return {a.width() / b.width(), a.height() / b.height()};
}

TexturePtr CompositeBlend::MakeTextureBlend(const eng::Texture2D& farTex, const eng::Texture2D& nearTex, int a) const {
    a = std::clamp(a, 1, kMostBlurRadius);
    const TexturePtr shape = CompareSize(farTex, nearTex);
    Output out(shape->width(), shape->height());
    // With a margin of `a` on both sides no column would remain, for example width 10 and a = 5,
    // so the clear picture is returned.
    if (a >= out.width - a || farTex.width() <= 0 || nearTex.width() <= 0) return out.Texture();
    const Canvas far(farTex), near(nearTex);
    const bool full = GetTextureDiferenceRatio(farTex, nearTex).first == 1;
    const int r = std::clamp(pixelRange, 1, kMostBlurRadius);
    for (int i = a; i < out.width - a; ++i)
        for (int j = a; j < out.height - a; ++j) {
            const Color n = near.At(i, j);
            const bool background = IsMaskBackground(n, filterColor, maskThreshold);
            // Far blurs where the near picture shows the filter colour; Near blurs everywhere
            // else.
            const bool blurred = (blurArea == BlurSection::Far) == background;
            if (!blurred) {
                const Color sharp = blurArea == BlurSection::Far ? n : far.At(i / 2, j / 2);
                out.Put(i, j, viewBlurArea ? SharpTint(sharp) : sharp);
                continue;
            }
            // Unless the width ratio is 1, the far picture is read at half the output's
            // coordinates.
            const int x = full ? i : i / 2, y = full ? j : j / 2;
            Sum s;
            switch (blurType) {
                case BlurType::Linear: AddRow(s, far, x, y, a); break;
                case BlurType::Cross:
                    if (blurArea == BlurSection::Far) {
                        AddRow(s, far, x, y, a);
                        AddColumn(s, far, x, y, a);
                    } else {
                        AddRow(s, far, x, y, a, 2);
                        // Takes every second row and moves one further when it lands on y, which
                        // the row pass covers. For y = 10, a = 4 reads rows 6, 8, 11 and 13.
                        for (int k = y - a; k < y + a; k += 2) s.Add(far.At(x, k == y ? ++k : k));
                    }
                    break;
                case BlurType::PixelSkip:
                    if (full) {
                        // At equal size this kind copies the pixel, without averaging or tint.
                        out.Put(i, j, far.At(i, j));
                        continue;
                    }
                    // One corner of a square with side r: x = 20, y = 10, r = 3 adds (23, 10),
                    // (20, 13) and (23, 13). Mean divides by the samples really added.
                    s.Add(far.At(x, y));
                    if (i != out.width - r * r && j != out.height - r * r) {
                        s.Add(far.At(x + r, y));
                        s.Add(far.At(x, y + r));
                        s.Add(far.At(x + r, y + r));
                    }
                    break;
            }
            const Color c = viewBlurArea ? BlurTint(s.Mean()) : s.Mean();
            if (!full && blurType != BlurType::PixelSkip) out.PutBlock(i, j, c);
            else out.Put(i, j, c);
        }
    return out.Texture();
}

TexturePtr CloseBlend::SimpleBlend(const eng::Texture2D& tex, const eng::Texture2D& maskTex, int s) const {
    // The buffers end with this call, but the returned shared pointer keeps the texture alive.
    CloseBlendBuffers buffers;
    return SimpleBlend(tex, maskTex, s, buffers);
}

// The buffers carry the pixel copies and the result from call to call to save allocations. The
// returned texture is the one kept there, so the next call with the same buffers may overwrite it.
TexturePtr CloseBlend::SimpleBlend(const eng::Texture2D& tex, const eng::Texture2D& maskTex, int s,
                                   CloseBlendBuffers& buffers) const {
    s = std::clamp(s, 1, kMostBlurRadius);
    const eng::Texture2D& shape = tex.width() < maskTex.width() ? maskTex : tex;
    Output out(shape.width(), shape.height(), buffers.out);
    if (tex.width() <= 0 || maskTex.width() <= 0) return out.Texture(buffers.result);
    const Canvas t(tex, buffers.picture), mask(maskTex, buffers.mask);
    // The multiplier scales the divisor, so larger values darken; 0 counts as 1 to avoid dividing
    // by zero.
    const float m = multiplier != 0 ? multiplier : 1;
    switch (blurType) {
        case BlurType::Linear:
            for (int i = s; i < out.width - s; ++i)
                for (int j = s; j < out.height - s; ++j) {
                    // Here a mask pixel near the key keeps the picture's own pixel. The other two
                    // kinds work the other way round: they blur where the mask's red equals the
                    // key's and otherwise show the mask's colour.
                    if (IsMaskBackground(mask.At(i, j), key, maskThreshold)) {
                        const Color c = t.At(i, j);
                        out.Put(i, j, Color{c.r, c.g, c.b, 1});
                        continue;
                    }
                    Sum sum;
                    AddRow(sum, t, i, j, s);
                    out.Put(i, j, sum.Over(static_cast<float>(2 * s + 1) * m));
                }
            break;
        case BlurType::Cross:
            // Bounded by the picture, not the output, so with a larger mask the rest stays clear.
            for (int i = s; i < tex.width() - s; ++i)
                for (int j = s; j < tex.height() - s; ++j) {
                    const Color mc = mask.At(i, j);
                    if (!SameRed(mc, key)) {
                        out.Put(i, j, Color{mc.r, mc.g, mc.b, 1});
                        continue;
                    }
                    Sum sum;
                    AddRow(sum, t, i, j, s);
                    AddColumn(sum, t, i, j, s);
                    // The divisor is a formula, not the sample count: s = 2 adds 7 samples and
                    // divides by 9 times the multiplier.
                    out.Put(i, j, sum.Over(static_cast<float>((s + 1) * (s + 1)) * m));
                }
            break;
        case BlurType::PixelSkip:
            // Works in blocks of 2 by 2, each decided by the mask at its first pixel.
            for (int i = 0; i < tex.width() - s; i += 2)
                for (int j = 0; j < tex.height() - s; j += 2) {
                    const Color mc = mask.At(i, j);
                    if (!SameRed(mc, key)) {
                        // A sharp block is copied pixel by pixel, so it keeps the mask's full
                        // resolution.
                        for (int dx = 0; dx < 2; ++dx)
                            for (int dy = 0; dy < 2; ++dy) {
                                const Color c = mask.At(i + dx, j + dy);
                                out.Put(i + dx, j + dy, Color{c.r, c.g, c.b, 1});
                            }
                        continue;
                    }
                    Sum sum;
                    sum.Add(t.At(i, j));
                    sum.Add(t.At(i + 2, j));
                    sum.Add(t.At(i + 2, j + 2));
                    sum.Add(t.At(i, j + 2));
                    const Color c = sum.Over(4 * m);
                    // The preview writes one pixel of the block and leaves three clear, so blurred
                    // areas show as a grid of dots.
                    if (viewBlurArea) out.Put(i, j, c);
                    else out.PutBlock(i, j, c);
                }
            break;
    }
    return out.Texture(buffers.result);
}

TexturePtr SimpleBlur(const eng::Texture2D& tex, int s, bool crossType, float multiplier) {
    s = std::clamp(s, 1, kMostBlurRadius);
    Output out(tex.width(), tex.height());
    // Returns a clear picture when the margins leave no column, as with width 8 and s = 4. Too
    // small a height merely leaves the inner loop empty.
    if (tex.width() <= 0 || s >= tex.width() - s) return out.Texture();
    const Canvas t(tex);
    // The same for every pixel, hence computed once: s = 3 gives 16 for the cross and 7 for the
    // row, times the multiplier.
    const float d = static_cast<float>(crossType ? (s + 1) * (s + 1) : 2 * s + 1) * (multiplier != 0 ? multiplier : 1);
    for (int i = s; i < tex.width() - s; ++i)
        for (int j = s; j < tex.height() - s; ++j) {
            Sum sum;
            AddRow(sum, t, i, j, s);
            if (crossType) AddColumn(sum, t, i, j, s);
            out.Put(i, j, sum.Over(d));
        }
    return out.Texture();
}

}  // namespace tomo
