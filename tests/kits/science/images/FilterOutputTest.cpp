// Every deterministic image filter pinned to the exact bytes it gives for a few small pictures of
// random pixels (odd sizes, one-pixel strips, each wrap mode): a faster filter must keep every
// pixel, rounding ties included.
#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kits/science/images/ImageProcess.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Color32;
using eng::Texture2D;
using eng::TextureWrapMode;
using P = ImageProcess;
using Filter = std::function<P::TexturePtr(const P::TexturePtr&)>;

// The seed is a by-value copy that the generator advances, so equal arguments give equal pictures
// on every run and platform. Unsigned overflow wraps by definition, which the generator relies on.
std::shared_ptr<Texture2D> RandomPicture(int w, int h, TextureWrapMode wrap, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(w, h);
    // Filters that read past the edge take their outside pixels by this mode, so it affects the
    // digests.
    t->wrapMode = wrap;
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // periods.
        return static_cast<uint8_t>(seed >> 24);
    };
    // Braces evaluate their elements from left to right, so the channels draw their bytes in a
    // fixed order. A plain function call would leave that order to the compiler.
    for (Color32& c : px) c = {next(), next(), next(), next()};
    t->SetPixels32(px);
    return t;
}

// Built once and handed to every filter, so a filter that changed its source would spoil the
// digests that follow. Adding, removing or reordering a picture changes every digest in the table.
const std::vector<std::shared_ptr<Texture2D>>& Pictures() {
    static const std::vector<std::shared_ptr<Texture2D>> pictures = {
        RandomPicture(7, 5, TextureWrapMode::Clamp, 1),   RandomPicture(6, 4, TextureWrapMode::Repeat, 2),
        RandomPicture(5, 6, TextureWrapMode::Mirror, 3),  RandomPicture(1, 3, TextureWrapMode::Clamp, 4),
        RandomPicture(3, 1, TextureWrapMode::MirrorOnce, 5), RandomPicture(33, 17, TextureWrapMode::Repeat, 6),
        RandomPicture(40, 21, TextureWrapMode::Clamp, 7),
    };
    return pictures;
}

// FNV-1a over the size and bytes of every picture's result, in order.
std::string Digest(const Filter& filter) {
    // One running value covers all pictures, so a digest tells that something differs but not in
    // which picture.
    uint64_t h = 1469598103934665603ull;
    // The multiplication after each byte makes the order count: the same bytes swapped give
    // another digest.
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (const auto& picture : Pictures()) {
        const auto out = filter(picture);
        // One missing result settles the whole digest; the word cannot equal any of the 16-digit
        // values in the table.
        if (!out) return "null";
        // The size goes in first, so a 1 x 3 and a 3 x 1 result with the same bytes still differ.
        // Shifting takes the lowest byte first on every platform.
        for (int v : {out->width(), out->height()})
            for (int s = 0; s < 32; s += 8) mix(static_cast<uint8_t>(v >> s));
        // Channels are mixed by name, so the digest does not depend on how the colour struct is
        // laid out in memory.
        for (const Color32 c : out->GetPixels32())
            for (uint8_t b : {c.r, c.g, c.b, c.a}) mix(b);
    }
    std::ostringstream text;
    // Padding keeps leading zeros, as in the digest of "only red", which starts with 0. The width
    // applies to the next value written and to nothing after it.
    text << std::hex << std::setw(16) << std::setfill('0') << h;
    return text.str();
}

// One filter with its arguments fixed. The name appears in the failure message, and the digest is
// compared as text because the computed side is a std::string.
struct Case {
    const char* name;
    Filter filter;
    const char* digest;
};

class FilterOutput : public eng::test::EngineTest {};

TEST_F(FilterOutput, EveryFilterGivesTheSameBytesAsEver) {
    // The lambdas bind the extra arguments, so that functions with different parameters fit one
    // signature. Several filters appear more than once to reach other paths: blur size 9 is larger
    // than the five smallest pictures in both directions, and the rectangle from -3 with a width
    // of 90 reaches past both sides of every picture.
    const std::vector<Case> cases = {
        {"grey", [](const P::TexturePtr& t) { return P::SetGrayscale(t); }, "345d965046f71481"},
        {"sepia", [](const P::TexturePtr& t) { return P::SetSepia(t); }, "f1f70241e920b87a"},
        {"negative", [](const P::TexturePtr& t) { return P::SetNegative(t); }, "29238b9f08cc6132"},
        {"only red", [](const P::TexturePtr& t) { return P::SetOnlyRed(t); }, "064e2487bdbaa992"},
        {"only green", [](const P::TexturePtr& t) { return P::SetOnlyGreen(t); }, "0d5eec4dd44900fe"},
        {"only blue", [](const P::TexturePtr& t) { return P::SetOnlyBlue(t); }, "8a74c304d36f4ac6"},
        {"rotate", [](const P::TexturePtr& t) { return P::SetRotateChannels(t); }, "5d8c694d34e2efbc"},
        {"colorize", [](const P::TexturePtr& t) { return P::SetColorize(t, 40, 3, 90, true); }, "4537c6bf401f6f6f"},
        {"brightness", [](const P::TexturePtr& t) { return P::SetBrightness(t, -0.2f); }, "02311f6f2a9a03c0"},
        {"contrast", [](const P::TexturePtr& t) { return P::SetContrast(t, 0.8f); }, "5693d6db688233c4"},
        {"colour depth", [](const P::TexturePtr& t) { return P::SetDecreaseColourDepth(t, 24); }, "0b112f7028925594"},
        {"threshold", [](const P::TexturePtr& t) { return P::SetTreshold(t, 120); }, "d924a112bf85c949"},
        {"gamma", [](const P::TexturePtr& t) { return P::SetGamma(t, 0.7f, 1.3f, 2.2f); }, "effee02aec3ed9e7"},
        {"flip", [](const P::TexturePtr& t) { return P::SetFlip(t, false, true); }, "d7f2938d7654b27c"},
        {"pixelate", [](const P::TexturePtr& t) { return P::SetPixelate(t, 3); }, "0cadb06183ff1e8a"},
        {"blur 1", [](const P::TexturePtr& t) { return P::SetBlur(t, 1); }, "16ab1e98b5d433c6"},
        {"blur 2", [](const P::TexturePtr& t) { return P::SetBlur(t, 2); }, "2392af176794e9dd"},
        {"blur 3", [](const P::TexturePtr& t) { return P::SetBlur(t, 3); }, "1712e72d8ccd698d"},
        {"blur 4", [](const P::TexturePtr& t) { return P::SetBlur(t, 4); }, "6817a7cfdb489f71"},
        {"blur 9", [](const P::TexturePtr& t) { return P::SetBlur(t, 9); }, "0e5bd02e3692b654"},
        {"blur 4 in a rectangle",
         [](const P::TexturePtr& t) { return P::SetBlur(t, 4, eng::Rect(2, 1, 5, 4)); }, "b208585cce01f132"},
        {"blur 3 past the edges",
         [](const P::TexturePtr& t) { return P::SetBlur(t, 3, eng::Rect(-3, 1, 90, 90)); }, "1f96d26b1ee2f39a"},
        {"box blur", [](const P::TexturePtr& t) { return P::SetBoxBlur(t); }, "960ff03b42e15dc1"},
        {"box blur 9 +5", [](const P::TexturePtr& t) { return P::SetBoxBlur(t, 9, 5); }, "e14c52e4e414b09d"},
        {"emboss", [](const P::TexturePtr& t) { return P::SetEmboss(t); }, "3c12f0e67e49bc68"},
        {"emboss 2", [](const P::TexturePtr& t) { return P::SetEmboss2(t); }, "d4401cc1248b65dc"},
        {"edges", [](const P::TexturePtr& t) { return P::SetEdgeDetection(t); }, "d23bb2bdb07d3e25"},
        {"edges 3 +10", [](const P::TexturePtr& t) { return P::SetEdgeDetection(t, 3, 10); }, "83a5c143992b24d0"},
        {"edge enhance", [](const P::TexturePtr& t) { return P::SetEdgeEnhance(t); }, "93b480801e3d7697"},
        {"noise 2", [](const P::TexturePtr& t) { return P::SetNoise2(t); }, "c4fa551aa1645dc6"},
        {"sharpen 5", [](const P::TexturePtr& t) { return P::SetSharpen(t, 5); }, "d2de08dc3756f8e9"},
        {"sharpen 8", [](const P::TexturePtr& t) { return P::SetSharpen(t, 8); }, "65efe5b3e1df2080"},
        {"gaussian", [](const P::TexturePtr& t) { return P::SetGaussianBlur(t, 2); }, "feb72c3a503d6842"},
        {"matrix", [](const P::TexturePtr& t) { return P::SetMatrix3(t, 1, 9, 200); }, "37716c7d600b8454"},
        {"matrix -1/-3", [](const P::TexturePtr& t) { return P::SetMatrix3(t, -1, -3, -20); }, "2c676baaf1121aff"},
    };
    // EXPECT rather than ASSERT, so one run lists every filter that changed, with its new digest
    // beside the old one.
    for (const Case& k : cases) EXPECT_EQ(Digest(k.filter), k.digest) << k.name;
}

}  // namespace
}  // namespace tomo::test
