/*
 * Text, blending and hue conversion for both colour forms. Color::Lerp clamps t and leaves the
 * blend to LerpUnclamped, while Color32 mixes its bytes directly. The hue conversions do not carry
 * alpha: RGBToHSV ignores it and HSVToRGB returns 1.
 */
#include "engine/math/Color.h"

#include <cstdio>

#include "engine/math/NumberText.h"

namespace eng {

std::string Color::ToString() const {
  return "RGBA(" + FixedList({r, g, b, a}, 3) + ")";
}

std::string Color32::ToString() const {
  char buf[48];
  std::snprintf(buf, sizeof(buf), "RGBA(%d, %d, %d, %d)", r, g, b, a);
  return buf;
}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
  t = Mathf::Clamp01(t);
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(p + (q - p) * t + 0.5f * Mathf::Sign(q - p));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
  float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  float d = mx - mn;
  v = mx;
  // Black would divide by zero, so its saturation is 0.
  s = mx > 0.0f ? d / mx : 0.0f;
  // Greys have no hue; 0 is reported and the divisions by d below are avoided.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;  // hue in sixths of the colour wheel
  if (mx == c.r) {
    sector = (c.g - c.b) / d;
  } else if (mx == c.g) {
    sector = 2.0f + (c.b - c.r) / d;
  } else {
    sector = 4.0f + (c.r - c.g) / d;
  }
  // Reds leaning to blue have a negative sector: (1, 0, 0.5) gives -0.5, which wraps to about
  // 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The remainder keeps the index within the table if rounding brings sector up to 6.
  int i = static_cast<int>(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  const Color table[6] = {{v, t, p, 1}, {q, v, p, 1}, {p, v, t, 1},
                          {p, q, v, 1}, {t, p, v, 1}, {v, p, q, 1}};
  // Hue 0.5 at full saturation and value gives sector 3, f 0, p 0 and q 1, so entry 3 is (0, 1,
  // 1).
  return table[i];
}

}  // namespace eng
