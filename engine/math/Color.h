/*
 * Colour values as floats for arithmetic and as bytes for compact storage, converting implicitly
 * in both directions. The operators work channel by channel, alpha included, and do not clamp, so
 * results may leave [0,1] until conversion to Color32 brings them back.
 */
#pragma once
// Linear RGBA colour in floats (alpha defaults to 1) and its 8-bit form Color32.
// Color equality is approximate: every channel within 1e-5. Color32 equality is exact.
#include <cstdint>
#include <string>

#include "engine/math/Mathf.h"

namespace eng {

// Declared early because Color's conversion operator names it.
struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  // Indexes are not range checked: anything other than 0, 1 or 2 reaches alpha.
  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  // Channels clamped to [0,1], scaled to 0..255 and rounded.
  operator Color32() const;

  // The weights add up to 1, so white gives 1 and a grey gives its own level. Alpha is ignored.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  std::string ToString() const;  // "RGBA(1.000, 0.000, 0.000, 1.000)"

  static Color Lerp(Color a, Color b, float t);
  // A t outside [0,1] extrapolates, so channels may leave that range too.
  static Color LerpUnclamped(Color a, Color b, float t);
  // Hue, saturation and value each in [0,1].
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Hue wraps, so 1.25 gives the same colour as 0.25.
  static Color HSVToRGB(float h, float s, float v);
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  std::string ToString() const;  // "RGBA(255, 0, 0, 255)"
  static Color32 Lerp(Color32 a, Color32 b, float t);
};

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Acts as a tint: white leaves the other colour unchanged, and alphas multiply as well.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color operator*(Color a, float f) { return {a.r * f, a.g * f, a.b * f, a.a * f}; }
inline Color operator*(float f, Color a) { return a * f; }
inline Color operator/(Color a, float f) { return {a.r / f, a.g / f, a.b / f, a.a / f}; }
inline Color& operator+=(Color& a, Color b) { return a = a + b; }
inline Color& operator-=(Color& a, Color b) { return a = a - b; }
inline Color& operator*=(Color& a, Color b) { return a = a * b; }
inline Color& operator*=(Color& a, float f) { return a = a * f; }
inline Color& operator/=(Color& a, float f) { return a = a / f; }
// The tolerance means a == b and b == c do not prove a == c, so this equality does not suit
// hashing or exact lookup.
inline bool operator==(Color a, Color b) {
  return Mathf::Abs(a.r - b.r) <= 1e-5f && Mathf::Abs(a.g - b.g) <= 1e-5f &&
         Mathf::Abs(a.b - b.b) <= 1e-5f && Mathf::Abs(a.a - b.a) <= 1e-5f;
}
// Comparing a Color with a Color32 needs a cast, because either side could convert and the call is
// ambiguous.
inline bool operator==(Color32 a, Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline Color::operator Color32() const {
  // The cast truncates, hence the added half: 0.5 becomes 127.5 + 0.5 = 128. Clamping comes first
  // because casting a float outside the byte's range is undefined.
  auto to8 = [](float c) { return static_cast<std::uint8_t>(Mathf::Clamp01(c) * 255.0f + 0.5f); };
  return {to8(r), to8(g), to8(b), to8(a)};
}

// Defined after the class because Color is incomplete inside itself; inline lets many source files
// include these definitions.
inline const Color Color::white{1, 1, 1, 1};
inline const Color Color::black{0, 0, 0, 1};
inline const Color Color::red{1, 0, 0, 1};
inline const Color Color::green{0, 1, 0, 1};
inline const Color Color::blue{0, 0, 1, 1};
// The warm yellow books are authored against, not pure (1,1,0).
inline const Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline const Color Color::cyan{0, 1, 1, 1};
inline const Color Color::magenta{1, 0, 1, 1};
inline const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline const Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// Alpha is spelled out, since the default of 1 would make this opaque black.
inline const Color Color::clear{0, 0, 0, 0};

}  // namespace eng
