/*
 * Tests colour conversion and arithmetic. HSV values and bytes are converted in both directions,
 * so a loss in either one shows up as a colour that does not come back.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace eng {
namespace {

TEST(ColorTest, HsvRoundTrips) {
  struct C {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn, so magenta at 300 degrees is 5/6. For the last colour the
  // spread is 0.6 - 0.2 = 0.4, which gives hue (2 + 0.2 / 0.4) / 6 = 5/12 and saturation 0.4 /
  // 0.6. Greys have no hue and report 0.
  const C cases[] = {{Color::red, 0, 1, 1},
                     {Color::green, 1.0f / 3, 1, 1},
                     {Color::blue, 2.0f / 3, 1, 1},
                     {Color::magenta, 5.0f / 6, 1, 1},
                     {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f},
                     {Color::gray, 0, 0, 0.5f},
                     {Color::black, 0, 0, 0},
                     {{0.2f, 0.6f, 0.4f}, 5.0f / 12, 2.0f / 3, 0.6f}};
  for (const auto& c : cases) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
    EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb) << c.rgb.ToString();
  }
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red);  // hue wraps
}

TEST(ColorTest, ArithmeticAndLerp) {
  Color c{0.2f, 0.4f, 0.6f, 0.8f};
  EXPECT_EQ(c * 2.0f, (Color{0.4f, 0.8f, 1.2f, 1.6f}));
  EXPECT_EQ((c * Color{0.5f, 0.5f, 0.5f, 0.5f}), c / 2.0f);
  EXPECT_EQ((Color::Lerp(Color::black, Color::white, 0.5f)), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Lerp clamps its factor, so 3 acts as 1.
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  EXPECT_EQ((Color{1, 0, 0}).a, 1.0f);
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(ColorTest, Color32ConversionsRound) {
  Color32 c = Color{1.0f, 0.5f, 0.0f, 2.0f};
  EXPECT_EQ(c, (Color32{255, 128, 0, 255}));  // 127.5 rounds up, out-of-range clamps
  Color back = Color32{255, 51, 0, 102};
  EXPECT_EQ(back, (Color{1, 0.2f, 0, 0.4f}));
  // Every byte value must survive the trip through float; truncating instead of rounding could
  // lose a step.
  for (int i = 0; i < 256; ++i) {
    auto b = static_cast<std::uint8_t>(i);
    Color32 round = static_cast<Color>(Color32{b, b, b, b});
    ASSERT_EQ(round, (Color32{b, b, b, b}));
  }
}

}  // namespace
}  // namespace eng
