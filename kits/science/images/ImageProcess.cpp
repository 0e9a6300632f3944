/*
 * Colour filters hand a function of one colour to PerPixel, which reads the source through a
 * PixelGrid and builds a new texture from the results. Convolution filters only choose weights,
 * Factor and Offset and go through Convolution3, while SetBlur passes its bounds to BlockMeans.
 * SetFlip and SetPixelate need pixel positions and loop over the grid themselves. No state is kept
 * between calls, but SetNoise and the random SetColorize advance the engine's random stream.
 */
#include "kits/science/images/ImageProcess.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "kits/science/images/PixelGrid.h"
#include "kits/science/images/RowKernels.h"

namespace tomo {

namespace {

using eng::Color;
using TexturePtr = ImageProcess::TexturePtr;

// Both comparisons are false for a NaN, which therefore becomes 0.
float Clamp01(float v) { return v > 1 ? 1 : (v > 0 ? v : 0); }

// Applies `f` to every pixel of a copy of t.
template <class F>
TexturePtr PerPixel(const TexturePtr& t, F f) {
    // The null test must come before the grid is built from *t. Below, f runs once per pixel in
    // index order, which SetNoise relies on for its sequence of random draws.
    if (!t) return nullptr;
    PixelGrid src(*t);
    std::vector<Color> out(src.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = f(src.pixels[i]);
    return src.Result(out);
}

// Returns the caller's own pointer, not a copy, so after a refusal the result and the source are
// the same texture.
TexturePtr Refuse(const TexturePtr& t, const char* filter, const std::string& why) {
    eng::Log::Warning(std::string("ImageProcess.") + filter + ": " + why + "; picture left as it is");
    return t;
}

Color Grey(Color c) {
    const float m = (c.r + c.g + c.b) / 3;
    return {m, m, m, 1};
}

// The sums are not held to 0..1 here, and alpha is set to 1 whatever the source had.
Color Shift(Color c, float r, float g, float b, bool increase) {
    const float s = increase ? 1.0f : -1.0f;
    return {c.r + s * r, c.g + s * g, c.b + s * b, 1};
}

// Rows are written as they look on the page, while matrix takes the column first, hence the
// swapped indices. This matters for kEdgeEnhance, the one kernel here that is not symmetric: its
// -1 at rows[1][0] lands in matrix[0][1].
Matrix3x3 Kernel(const float rows[3][3], float factor, float offset) {
    Matrix3x3 m;
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 3; ++a) m.matrix[a][b] = rows[b][a];
    m.Factor = factor;
    m.Offset = offset;
    return m;
}

// The weights of this kernel and of the next add up to 0, so an evenly coloured area leaves only
// the offset.
constexpr float kLaplace[3][3] = {{0, 1, 0}, {1, -4, 1}, {0, 1, 0}};
constexpr float kEdgeEnhance[3][3] = {{0, 0, 0}, {-1, 1, 0}, {0, 0, 0}};

}  // namespace

TexturePtr ImageProcess::SetGrayscale(const TexturePtr& t) { return PerPixel(t, Grey); }

TexturePtr ImageProcess::SetSepia(const TexturePtr& t) {
    return PerPixel(t, [](Color c) {
        const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return Color{y, 0.95f * y, 0.82f * y, c.a};
    });
}

TexturePtr ImageProcess::SetNegative(const TexturePtr& t) {
    return PerPixel(t, [](Color c) { return Color{1 - c.r, 1 - c.g, 1 - c.b, 1}; });
}

TexturePtr ImageProcess::SetOnlyRed(const TexturePtr& t) {
    return PerPixel(t, [](Color c) { return Color{c.r, 0, 0, 1}; });
}
TexturePtr ImageProcess::SetOnlyGreen(const TexturePtr& t) {
    return PerPixel(t, [](Color c) { return Color{0, c.g, 0, 1}; });
}
TexturePtr ImageProcess::SetOnlyBlue(const TexturePtr& t) {
    return PerPixel(t, [](Color c) { return Color{0, 0, c.b, 1}; });
}

TexturePtr ImageProcess::SetRotateChannels(const TexturePtr& t) {
    return PerPixel(t, [](Color c) { return Color{c.g, c.b, c.r, c.a}; });
}

TexturePtr ImageProcess::SetColorize(const TexturePtr& t, bool increase) {
    if (!t) return nullptr;
    // Drawn once, outside the per-pixel function, so the whole picture shifts by the same amount;
    // a null source has returned by now and uses up no random number.
    const float d = eng::Random::Range(0.0f, 0.5f);
    return PerPixel(t, [&](Color c) { return Shift(c, d, d, d, increase); });
}

TexturePtr ImageProcess::SetColorize(const TexturePtr& t, int r, int g, int b, bool increase) {
    return SetColorize(t, r / 256.0f, g / 256.0f, b / 256.0f, increase);
}

TexturePtr ImageProcess::SetColorize(const TexturePtr& t, float r, float g, float b, bool increase) {
    return PerPixel(t, [&](Color c) { return Shift(c, r, g, b, increase); });
}

TexturePtr ImageProcess::SetBrightness(const TexturePtr& t, float brightness) {
    auto channel = [brightness](float c) {
        const float v = c + brightness;
        // A sum below 0 becomes 0.01, while a sum of exactly 0 stays 0: 0.2 with a brightness of
        // -0.5 gives 0.01.
        return v < 0 ? 0.01f : std::min(v, 1.0f);
    };
    return PerPixel(t, [&](Color c) { return Color{channel(c.r), channel(c.g), channel(c.b), c.a}; });
}

TexturePtr ImageProcess::SetContrast(const TexturePtr& t, float amount) {
    if (amount == 0) return Refuse(t, "SetContrast", "a contrast of 0 divides by zero");
    // Squaring drops the sign, and amounts below 1 strengthen the contrast: 0.5 gives k = 4, 2
    // gives k = 0.25. With 2, a channel of 0.75 moves towards the middle, to about 0.56.
    const float k = 1 / (amount * amount);
    auto channel = [k](float c) { return Clamp01(((c / 0.9999f - 0.5f) * k + 0.5f) * 0.99f); };
    return PerPixel(t, [&](Color c) { return Color{channel(c.r), channel(c.g), channel(c.b), c.a}; });
}

TexturePtr ImageProcess::SetDecreaseColourDepth(const TexturePtr& t, int offset) {
    if (offset < 1) return Refuse(t, "SetDecreaseColourDepth", "the step " + std::to_string(offset) + " is below 1");
    auto channel = [offset](float c) {
        // Adding half a step before cutting to a multiple rounds to the nearest one. With offset
        // 64 a channel of 0.5 goes 128, 160, 128 and, less 1, 127; a channel of 0 would end at -1,
        // which max lifts to 0. The levels are then 0, 63, 127, 191 and 255.
        const int v = static_cast<int>(c * 256) + offset / 2;
        return std::max(v - v % offset - 1, 0) / 256.0f;
    };
    return PerPixel(t, [&](Color c) { return Color{channel(c.r), channel(c.g), channel(c.b), c.a}; });
}

TexturePtr ImageProcess::SetNoise(const TexturePtr& t, float amount) {
    auto channel = [amount](float c) { return Clamp01(c + eng::Random::Range(-amount, amount + 1)); };
    return PerPixel(t, [&](Color c) {
        // Three separate draws, red first, so the noise is coloured rather than grey.
        const float r = channel(c.r), g = channel(c.g), b = channel(c.b);
        return Color{r, g, b, c.a};
    });
}

TexturePtr ImageProcess::SetTreshold(const TexturePtr& t, int size) {
    return PerPixel(t, [size](Color c) {
        // Alpha alone gives an opaque pixel 255 / 4, so opaque black has a mean of 63 and turns
        // white for any size up to 63.
        const int m = static_cast<int>((c.r * 255 + c.g * 255 + c.b * 255 + c.a * 255) / 4);
        return m < size ? Color::black : Color::white;
    });
}

std::array<uint8_t, 256> ImageProcess::NewGammaArray(float color) {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // The 0.5 makes the cast round to nearest: with color 2, entry 64 is 127.75 + 0.5 and is
        // stored as 128. A negative color makes entry 0 infinite, which the clamp turns into 255
        // before the cast.
        const double v = std::pow(i / 255.0, 1.0 / color) * 255 + 0.5;
        table[i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
    return table;
}

TexturePtr ImageProcess::SetGamma(const TexturePtr& t, float red, float green, float blue) {
    const auto rt = NewGammaArray(red), gt = NewGammaArray(green), bt = NewGammaArray(blue);
    auto channel = [](const std::array<uint8_t, 256>& table, float c) {
        // The clamp keeps the index inside the table for channels outside 0..1.
        return table[std::clamp(static_cast<int>(c * 255), 0, 255)] / 255.0f;
    };
    return PerPixel(t, [&](Color c) { return Color{channel(rt, c.r), channel(gt, c.g), channel(bt, c.b), c.a}; });
}

TexturePtr ImageProcess::SetFlip(const TexturePtr& t, bool vertical, bool horizontal) {
    if (!t) return nullptr;
    PixelGrid src(*t);
    const int w = src.width, h = src.height;
    // Each axis is also mirrored when neither flag is set, which makes that case equal to both. In
    // a picture 4 wide, a mirrored x of 0 goes to 3.
    const bool mirrorX = horizontal || !vertical;
    const bool mirrorY = vertical || !horizontal;
    std::vector<Color> out(src.pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[(mirrorY ? h - 1 - y : y) * w + (mirrorX ? w - 1 - x : x)] = src.pixels[y * w + x];
    return src.Result(out);
}

TexturePtr ImageProcess::SetPixelate(const TexturePtr& t, int size) {
    if (!t) return nullptr;
    if (size < 1) return Refuse(t, "SetPixelate", "the block size " + std::to_string(size) + " is below 1");
    PixelGrid src(*t);
    const int w = src.width, h = src.height;
    std::vector<Color> out(src.pixels.size());
    for (int by = 0; by < h; by += size)
        for (int bx = 0; bx < w; bx += size) {
            // The block takes the colour of its middle pixel, not a mean. A cut-off block may have
            // its middle outside: at width 10 and size 4 the last one starts at 8, and 8 + 2 is
            // pulled back to 9.
            const Color c = src.pixels[std::min(by + size / 2, h - 1) * w + std::min(bx + size / 2, w - 1)];
            for (int y = by; y < std::min(by + size, h); ++y)
                for (int x = bx; x < std::min(bx + size, w); ++x) out[y * w + x] = c;
        }
    return src.Result(out);
}

TexturePtr ImageProcess::SetBlur(const TexturePtr& t, int size) {
    if (!t) return nullptr;
    return SetBlur(t, size, eng::Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())});
}

TexturePtr ImageProcess::SetBlur(const TexturePtr& t, int size, eng::Rect rectangle) {
    if (!t) return nullptr;
    if (size < 1) return Refuse(t, "SetBlur", "the block size " + std::to_string(size) + " is below 1");
    // Every block from a corner in the rectangle is written over the ones before it, so a pixel
    // keeps the mean of its own block, and only pixels from (x, y) below (width, height) are reached.
    const int w = t->width(), h = t->height();
    const int x0 = std::max(static_cast<int>(rectangle.x), 0), y0 = std::max(static_cast<int>(rectangle.y), 0);
    // The rectangle's width and height serve as end coordinates, not extents: {10, 10, 50, 50}
    // covers 10 to 49 on both axes.
    const int x1 = std::min(static_cast<int>(rectangle.width), w), y1 = std::min(static_cast<int>(rectangle.height), h);
    return FilteredTexture(*t, BlockMeans(*t, size, x0, y0, x1, y1));
}

TexturePtr ImageProcess::Convolution3(const TexturePtr& t, const Matrix3x3& m) {
    if (!t) return nullptr;
    return FilteredTexture(*t, Convolve3x3(*t, m));
}

TexturePtr ImageProcess::SetBoxBlur(const TexturePtr& t, float factor, float offset) {
    Matrix3x3 m;
    m.SetAll(1);
    m.Factor = factor;
    m.Offset = offset;
    return Convolution3(t, m);
}

TexturePtr ImageProcess::SetEmboss(const TexturePtr& t) { return Convolution3(t, Kernel(kLaplace, 4, 127)); }

TexturePtr ImageProcess::SetEmboss2(const TexturePtr& t) {
    // These weights add up to 1, so with the factor of 4 an even area keeps a quarter of its value
    // plus the offset.
    constexpr float rows[3][3] = {{-1, -1, -1}, {-1, 9, -1}, {-1, -1, -1}};
    return Convolution3(t, Kernel(rows, 4, 127));
}

TexturePtr ImageProcess::SetEdgeDetection(const TexturePtr& t, float factor, float offset) {
    return Convolution3(t, Kernel(kLaplace, factor, offset));
}

TexturePtr ImageProcess::SetEdgeEnhance(const TexturePtr& t) { return Convolution3(t, Kernel(kEdgeEnhance, 4, 0)); }

TexturePtr ImageProcess::SetNoise2(const TexturePtr& t) { return Convolution3(t, Kernel(kEdgeEnhance, 0, 0)); }

TexturePtr ImageProcess::SetSharpen(const TexturePtr& t, float amount) {
    const float rows[3][3] = {{0, -2, 0}, {-2, amount, -2}, {0, -2, 0}};
    // The factor equals the sum of the weights, amount - 8, so even areas keep their brightness
    // apart from the offset.
    return Convolution3(t, Kernel(rows, amount - 8, 1));
}

TexturePtr ImageProcess::SetGaussianBlur(const TexturePtr& t, float amount) {
    const float q = amount / 4, h = amount / 2;
    const float rows[3][3] = {{q, h, q}, {h, amount, h}, {q, h, q}};
    // The weights add up to 4 * amount, the same as the factor, so any amount other than 0 cancels
    // out and the proportions stay 1, 2 and 4 sixteenths.
    return Convolution3(t, Kernel(rows, 4 * amount, 1));
}

TexturePtr ImageProcess::SetMatrix3(const TexturePtr& t, float value, float factor, float offset) {
    Matrix3x3 m;
    m.SetAll(value);
    m.Factor = factor;
    // Only the upper end is limited; negative offsets pass unchanged.
    m.Offset = std::min(offset, 127.0f);
    return Convolution3(t, m);
}

void ImageProcess::ExceptionDetails(const std::exception& e) {
    const std::string what = e.what();
    // Each string is a separate error entry, eight per call, with the message appearing both alone
    // and after its label.
    for (const std::string& line : {std::string("-----ExceptionDetails-----"), what, std::string("InnerException: "),
                                    "Message: " + what, std::string("Source: "), std::string("StackTrace: "),
                                    std::string("TargetSite: "), std::string("--------------------------")})
        eng::Log::Error(line);
}

}  // namespace tomo
