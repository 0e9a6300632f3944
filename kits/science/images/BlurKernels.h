#pragma once
// The processor-side kernels of the composite blur: a mask picture (near objects over a key
// colour) tells object pixels from background pixels, and one group is blurred from the far
// picture. Every kernel reads through clamped access and writes only inside the picture; the
// results start clear, so pixels a kernel does not reach are defined. Radii below 1 count as 1,
// those above kMostBlurRadius as kMostBlurRadius.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

enum class BlurType { Linear = 0, Cross = 1, PixelSkip = 2 };
enum class BlurSection { Near = 0, Far = 1 };
TOMO_ENUM(BlurType, Linear, Cross, PixelSkip)
TOMO_ENUM(BlurSection, Near, Far)

using TexturePtr = std::shared_ptr<eng::Texture2D>;

// The widest blur radius and PixelSkip spacing, in pixels: each blurred pixel sums up to twice
// the radius of samples per direction. Larger radii, from a book or from code, count as this.
constexpr int kMostBlurRadius = 64;

// Background: each of red, green and blue strictly within threshold of the key.
bool IsMaskBackground(eng::Color mask, eng::Color key, float threshold);
// A new clear 32-bit texture of B's size when A is narrower than B, else of A's.
TexturePtr CompareSize(const eng::Texture2D& a, const eng::Texture2D& b);
// Whole-number width and height ratios of A to B (0 when B is empty).
std::pair<int, int> GetTextureDiferenceRatio(const eng::Texture2D& a, const eng::Texture2D& b);

struct CompositeBlend {
    BlurType blurType = BlurType::PixelSkip;
    BlurSection blurArea = BlurSection::Far;
    eng::Color filterColor;      // the mask key
    float maskThreshold = 0.05f;
    int pixelRange = 2;          // sample spacing of PixelSkip on a half-size far picture
    bool viewBlurArea = false;   // tints sharp and blurred pixels differently

    // The photo of the composite blur: far is the scene (full or half the mask's size), near the
    // mask; `a` the radius and the untouched border.
    TexturePtr MakeTextureBlend(const eng::Texture2D& far, const eng::Texture2D& near, int a) const;
};

// The working pictures of the close blend, kept between calls: a call on pictures of the size of
// the last one reuses them and writes its result into the texture it returned before.
struct CloseBlendBuffers {
    std::vector<eng::Color> picture, mask, out;
    TexturePtr result;
};

struct CloseBlend {
    BlurType blurType = BlurType::Linear;
    eng::Color key;
    float maskThreshold = 0.005f;
    float multiplier = 1;
    bool viewBlurArea = false;

    // The continuous composite of the close blur (Linear blurs objects; Cross and PixelSkip the
    // background).
    TexturePtr SimpleBlend(const eng::Texture2D& t, const eng::Texture2D& mask, int s) const;
    TexturePtr SimpleBlend(const eng::Texture2D& t, const eng::Texture2D& mask, int s, CloseBlendBuffers& buffers) const;
};

// The whole-picture blur: each inner pixel the sum of its row's 2s samples (and with crossType
// its column's) over ((s + 1)^2 with crossType, else 2s + 1) x multiplier.
TexturePtr SimpleBlur(const eng::Texture2D& t, int s, bool crossType, float multiplier);

}  // namespace tomo
