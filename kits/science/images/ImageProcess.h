#pragma once
// Image filters computed on the processor. Each takes a source texture and returns a new texture
// of the same size (8 bits per channel, ARGB) holding the filtered picture; the source is never
// changed. Reads outside the source follow its wrap mode. Arguments a filter cannot work with
// (block sizes and colour-depth steps below 1, a contrast of 0) are logged and the source is
// returned as it is; a null source gives null.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/Matrix3x3.h"

namespace tomo {

class ImageProcess {
public:
    using TexturePtr = std::shared_ptr<eng::Texture2D>;

    // Colour by colour.
    static TexturePtr SetGrayscale(const TexturePtr& t);
    static TexturePtr SetGreyscale(const TexturePtr& t) { return SetGrayscale(t); }
    static TexturePtr SetBlackWhite(const TexturePtr& t) { return SetGrayscale(t); }
    static TexturePtr SetSepia(const TexturePtr& t);
    static TexturePtr SetNegative(const TexturePtr& t);
    static TexturePtr SetOnlyRed(const TexturePtr& t);
    static TexturePtr SetOnlyGreen(const TexturePtr& t);
    static TexturePtr SetOnlyBlue(const TexturePtr& t);
    static TexturePtr SetRotateChannels(const TexturePtr& t);
    // One random amount in 0..0.5 (the engine's stream) added to, or taken from, every channel.
    static TexturePtr SetColorize(const TexturePtr& t, bool increase);
    // Amounts in 1/256 steps.
    static TexturePtr SetColorize(const TexturePtr& t, int r, int g, int b, bool increase);
    static TexturePtr SetColorize(const TexturePtr& t, float r, float g, float b, bool increase);
    static TexturePtr SetBrightness(const TexturePtr& t, float brightness);
    static TexturePtr SetContrast(const TexturePtr& t, float amount);
    static TexturePtr SetDecreaseColourDepth(const TexturePtr& t, int offset);
    // Each channel gets its own random value in -amount..amount + 1: the picture brightens on
    // average, as the filter has always done.
    static TexturePtr SetNoise(const TexturePtr& t, float amount);
    // Black where the mean of the four channels (0..255, alpha included) is below size, else white.
    static TexturePtr SetTreshold(const TexturePtr& t, int size);
    static TexturePtr SetGamma(const TexturePtr& t, float red, float green, float blue);
    static std::array<uint8_t, 256> NewGammaArray(float color);

    // Moving and averaging pixels.
    // Horizontal alone mirrors left-right, vertical alone top-bottom; both, or neither, turn the
    // picture by half a turn.
    static TexturePtr SetFlip(const TexturePtr& t, bool vertical, bool horizontal);
    static TexturePtr SetPixelate(const TexturePtr& t, int size);
    static TexturePtr SetBlur(const TexturePtr& t, int size);
    // Blocks whose corners lie in `rectangle` (pixels); pixels no block writes stay clear.
    static TexturePtr SetBlur(const TexturePtr& t, int size, eng::Rect rectangle);

    // 3 x 3 convolutions. The window of pixel (i, j) spans (i..i+2, j..j+2), so the picture moves
    // one pixel towards the lower left; the alpha is the window centre's.
    static TexturePtr Convolution3(const TexturePtr& t, const Matrix3x3& m);
    static TexturePtr SetBoxBlur(const TexturePtr& t) { return SetBoxBlur(t, 4, 0); }
    static TexturePtr SetBoxBlur(const TexturePtr& t, float factor, float offset);
    static TexturePtr SetEmboss(const TexturePtr& t);
    static TexturePtr SetEmboss2(const TexturePtr& t);
    static TexturePtr SetEdgeDetection(const TexturePtr& t) { return SetEdgeDetection(t, 4, 0); }
    static TexturePtr SetEdgeDetection(const TexturePtr& t, float factor, float offset);
    static TexturePtr SetEdgeEnhance(const TexturePtr& t);
    // The edge-enhance kernel divided by a factor of 0: positive sums saturate, others give 0.
    static TexturePtr SetNoise2(const TexturePtr& t);
    static TexturePtr SetSharpen(const TexturePtr& t, float amount);
    static TexturePtr SetGaussianBlur(const TexturePtr& t, float amount);
    static TexturePtr SetMatrix3(const TexturePtr& t, float value, float factor, float offset);

    // Logs an error in a framed block: its text, then the labelled parts (a C++ exception has
    // only its message).
    static void ExceptionDetails(const std::exception& e);
};

}  // namespace tomo
