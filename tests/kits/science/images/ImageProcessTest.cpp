/*
 * Checks the image filters against their formulas on pictures of at most 3 x 3 pixels, small
 * enough to work out by hand. Most tests start from Ramp, whose red and green tell the column and
 * the row, so a misplaced sample shows as a wrong colour. Results are compared within 1.5 steps of
 * an 8-bit channel where a formula is recomputed in floating point, and exactly where pixels are
 * just copied or must stay clear. The tests also pin the edge rules: wrap modes, cut blocks, a
 * zero factor, and refused arguments that return the source itself.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kits/science/images/ImageProcess.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Color;
using eng::Color32;
using eng::Texture2D;

class Filters : public eng::test::EngineTest {
protected:
    // A 3 x 3 picture whose pixel (x, y) has red x/2, green y/2 and blue 1/4 (exact in 8 bits
    // only approximately, so compare with a tolerance of one step).
    static std::shared_ptr<Texture2D> Ramp(eng::TextureWrapMode wrap = eng::TextureWrapMode::Clamp) {
        auto t = std::make_shared<Texture2D>(3, 3);
        t->wrapMode = wrap;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) t->SetPixel(x, y, Color{x / 2.0f, y / 2.0f, 0.25f, 0.5f});
        return t;
    }
    // Unlike a colour comparison alone, this includes alpha, because some filters keep it and
    // others set it to 1.
    static void ExpectNear(Color a, Color b) {
        EXPECT_NEAR(a.r, b.r, 1.5f / 255) << "red";
        EXPECT_NEAR(a.g, b.g, 1.5f / 255) << "green";
        EXPECT_NEAR(a.b, b.b, 1.5f / 255) << "blue";
        EXPECT_NEAR(a.a, b.a, 1.5f / 255) << "alpha";
    }
};

TEST_F(Filters, ColourFiltersComputeEachPixelAndLeaveTheSourceAlone) {
    auto src = Ramp();
    // A copy of the pixels taken before any filter runs; the last line of the test compares it
    // with the source.
    const auto before = src->GetPixels32();
    // Read back from the picture, so it already carries the 8-bit rounding that the filters see.
    const Color c = src->GetPixel(2, 1);  // (1, 0.5, 0.25, 0.5)
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float m = (c.r + c.g + c.b) / 3;
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> result;
        Color expected;
    };
    // Every filter runs while this list is built. Integer amounts count in 256ths, so 64 takes
    // 0.25 from red and 32 takes 0.125 from blue. Brightness is held at a floor of 0.01: blue
    // would be 0.25 - 0.3 = -0.05.
    const std::vector<Case> cases = {
        {"grey", ImageProcess::SetGrayscale(src), {m, m, m, 1}},
        {"sepia", ImageProcess::SetSepia(src), {y, 0.95f * y, 0.82f * y, c.a}},
        {"negative", ImageProcess::SetNegative(src), {1 - c.r, 1 - c.g, 1 - c.b, 1}},
        {"only green", ImageProcess::SetOnlyGreen(src), {0, c.g, 0, 1}},
        {"rotate", ImageProcess::SetRotateChannels(src), {c.g, c.b, c.r, c.a}},
        {"colorize int", ImageProcess::SetColorize(src, 64, 0, 32, false), {c.r - 0.25f, c.g, c.b - 0.125f, 1}},
        {"brightness", ImageProcess::SetBrightness(src, -0.3f), {0.7f, 0.2f, 0.01f, c.a}},
        {"gamma 1", ImageProcess::SetGamma(src, 1, 1, 1), c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_NE(k.result, src);
        ASSERT_EQ(k.result->width(), 3);
        ExpectNear(k.result->GetPixel(2, 1), k.expected);
    }
    EXPECT_EQ(src->GetPixels32(), before);
}

// The mean runs over four channels: 3 * 255 / 4 = 191.25, cut to 191. A mean equal to the
// threshold gives white, so 191 passes and 192 does not.
TEST_F(Filters, ThresholdCountsTheAlphaInTheMean) {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, Color{1, 1, 1, 0});  // mean 191
    EXPECT_EQ(ImageProcess::SetTreshold(t, 191)->GetPixel(0, 0), Color::white);
    EXPECT_EQ(ImageProcess::SetTreshold(t, 192)->GetPixel(0, 0), Color::black);
}

TEST_F(Filters, GammaTableRoundsAndCaps) {
    const auto table = ImageProcess::NewGammaArray(2);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[255], 255);
    // Gamma 2 means the power 1/2: 64 / 255 is about 0.251, its root 0.501, and 127.75 + 0.5 is
    // cut to 128.
    EXPECT_EQ(table[64], static_cast<int>(std::sqrt(64 / 255.0) * 255 + 0.5));
}

TEST_F(Filters, FlipMirrorsByTheFlagsAndTurnsHalfWithBothOrNeither) {
    auto src = Ramp();
    struct Case {
        bool vertical, horizontal;
        int x, y;  // where the source pixel (0, 0) lands
    };
    // Source (0, 0) is the one black corner of the ramp, so its colour shows where it went. Both
    // flags and neither flag give the same half turn, landing it at (2, 2).
    for (const Case& k : std::vector<Case>{{false, true, 2, 0}, {true, false, 0, 2}, {true, true, 2, 2}, {false, false, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << k.vertical << k.horizontal);
        ExpectNear(ImageProcess::SetFlip(src, k.vertical, k.horizontal)->GetPixel(k.x, k.y), src->GetPixel(0, 0));
    }
}

// A block takes the colour at its corner plus half the size, held to the last pixel. Size 1 has an
// offset of 0 and copies, while size 10 has an offset of 5, held to 2 in both directions.
TEST_F(Filters, PixelateAtOneCopiesAndOversizeFillsWithTheClampedCentre) {
    auto src = Ramp();
    EXPECT_EQ(ImageProcess::SetPixelate(src, 1)->GetPixels32(), src->GetPixels32());
    auto big = ImageProcess::SetPixelate(src, 10);  // sample (min(5, 2), min(5, 2))
    for (const Color32 p : big->GetPixels32()) EXPECT_EQ(p, src->GetPixels32()[2 * 3 + 2]);
    auto two = ImageProcess::SetPixelate(src, 2);  // block (0,0)-(1,1) samples (1, 1)
    EXPECT_EQ(two->GetPixels32()[0], src->GetPixels32()[1 * 3 + 1]);
    EXPECT_EQ(two->GetPixels32()[2], src->GetPixels32()[1 * 3 + 2]);  // cut block at x = 2 samples (2, 1)
}

// The window for output (i, j) covers i to i + 2 and j to j + 2, so its centre is (i + 1, j + 1).
// The white pixel at (1, 1) therefore comes out at (0, 0), and its old place turns black.
TEST_F(Filters, IdentityConvolutionShiftsOnePixelTowardsTheLowerLeft) {
    auto src = std::make_shared<Texture2D>(3, 3);
    src->wrapMode = eng::TextureWrapMode::Clamp;
    src->SetPixel(1, 1, Color::white);
    Matrix3x3 m;
    m.matrix[1][1] = 1;
    m.Factor = 1;
    m.Offset = 0;
    auto out = ImageProcess::Convolution3(src, m);
    // Sums of 8-bit values are divided by 256, not 255, so even an identity matrix turns full
    // white into 255/256.
    ExpectNear(out->GetPixel(0, 0), Color{255 / 256.0f, 255 / 256.0f, 255 / 256.0f, 1});
    EXPECT_EQ(out->GetPixel(1, 1).r, 0);
    EXPECT_EQ(out->GetPixel(2, 2).r, 0);
}

// For output column 2 the sample lies at 2 + 2 = 4. Clamping reads column 2 with red 1; repeating
// reads 4 - 3 = column 1 with red 0.5.
TEST_F(Filters, ConvolutionReadsPastTheEdgeByTheWrapMode) {
    auto clamp = Ramp(eng::TextureWrapMode::Clamp), repeat = Ramp(eng::TextureWrapMode::Repeat);
    Matrix3x3 m;
    m.matrix[2][0] = 1;  // the window's right-hand column, bottom row: pixel (i + 2, j)
    m.Factor = 1;
    m.Offset = 0;
    EXPECT_NEAR(ImageProcess::Convolution3(clamp, m)->GetPixel(2, 0).r, 1 * 255 / 256.0f, 2 / 255.0f);
    EXPECT_NEAR(ImageProcess::Convolution3(repeat, m)->GetPixel(2, 0).r, 0.5f * 255 / 256.0f, 2 / 255.0f);
}

// In floating point a positive sum over zero is infinity and 0 / 0 is not a number. Neither can be
// turned into a byte directly, so the first must end as the largest value, 255/256, and the second
// as 0.
TEST_F(Filters, NoiseTwoDividesByZeroFactorSaturatingPositiveSums) {
    auto src = std::make_shared<Texture2D>(3, 3);
    src->wrapMode = eng::TextureWrapMode::Clamp;
    src->SetPixel(1, 1, Color::white);  // centre of window (0, 0): sum > 0
    src->SetPixel(1, 0, Color::white);  // left of window (0, -1)... and centre of nothing else
    auto out = ImageProcess::SetNoise2(src);
    EXPECT_NEAR(out->GetPixel(0, 0).r, 255 / 256.0f, 1.5f / 255);
    EXPECT_EQ(out->GetPixel(1, 1).r, 0);  // window of zeros: 0 / 0 stored as 0
}

TEST_F(Filters, BlockBlurAveragesEachBlockFromItsCorner) {
    auto src = Ramp();
    auto out = ImageProcess::SetBlur(src, 2);
    // Pixel (0, 0) ends with the mean of the block at (0, 0): x in 0..1, y in 0..1.
    ExpectNear(out->GetPixel(0, 0), Color{0.25f, 0.25f, 0.25f, 1});
    // Pixel (2, 2) is the corner of a block cut to itself.
    ExpectNear(out->GetPixel(2, 2), Color{1, 1, 0.25f, 1});
    // A rectangle of 1 x 1 writes its one block, clipped to x < 1, y < 1; the rest stays clear.
    auto part = ImageProcess::SetBlur(src, 2, eng::Rect(0, 0, 1, 1));
    // The mean still reads the full 2 x 2 block, (0 + 0.5) / 2 = 0.25; the rectangle limits only
    // where it is written.
    ExpectNear(part->GetPixel(0, 0), Color{0.25f, 0.25f, 0.25f, 1});
    EXPECT_EQ(part->GetPixels32()[1], (Color32{0, 0, 0, 0}));
}

TEST_F(Filters, BlockBlurOfTheLargestSizeAveragesTheRestOfThePicture) {
    auto src = Ramp();
    // Block corner plus size passes the int range: each block is still cut at the edges.
    const auto huge = ImageProcess::SetBlur(src, std::numeric_limits<int>::max());
    // Size 3 already reaches the far edge from every corner, so any larger size must give the same
    // picture. The block at (1, 1) covers columns and rows 1 and 2: (0.5 + 1) / 2 = 0.75.
    EXPECT_EQ(huge->GetPixels32(), ImageProcess::SetBlur(src, 3)->GetPixels32());
    ExpectNear(huge->GetPixel(1, 1), Color{0.75f, 0.75f, 0.25f, 1});
}

// A refused call hands back the very same pointer, not a copy, which is what the comparisons with
// src check.
TEST_F(Filters, UnusableArgumentsAreRefusedAndLogged) {
    auto src = Ramp();
    EXPECT_EQ(ImageProcess::SetPixelate(src, 0), src);
    EXPECT_EQ(ImageProcess::SetBlur(src, -1), src);
    EXPECT_EQ(ImageProcess::SetDecreaseColourDepth(src, 0), src);
    EXPECT_EQ(ImageProcess::SetContrast(src, 0), src);
    // One warning for each of the four refusals. The count is taken before the null call, so that
    // call's logging is left open.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
    EXPECT_EQ(ImageProcess::SetGrayscale(nullptr), nullptr);
}

TEST_F(Filters, ColourDepthAndContrastFollowTheirFormulas) {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, Color{100 / 255.0f, 0, 1, 1});
    // v = int(c * 256) + 16; max(v - v % 32 - 1, 0) / 256
    const int v = static_cast<int>(100 / 255.0f * 256) + 16;
    // v is 100 + 16 = 116; 116 % 32 = 20, so the result is (116 - 20 - 1) / 256 = 95 / 256, about
    // 0.37.
    EXPECT_NEAR(ImageProcess::SetDecreaseColourDepth(t, 32)->GetPixel(0, 0).r, (v - v % 32 - 1) / 256.0f, 1.5f / 255);
    const Color c = ImageProcess::SetContrast(t, 1)->GetPixel(0, 0);
    // At contrast 1 the halves cancel, leaving a division by 0.9999 and a scale of 0.99: red is
    // about 0.388, and full blue ends near 0.99.
    EXPECT_NEAR(c.r, ((100 / 255.0f / 0.9999f - 0.5f) + 0.5f) * 0.99f, 1.5f / 255);
    EXPECT_NEAR(c.b, 0.99f, 1.5f / 255);
}

}  // namespace
}  // namespace tomo::test
