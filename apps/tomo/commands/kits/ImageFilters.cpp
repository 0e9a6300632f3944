/*
 * Maps filter names to ImageProcess calls behind one signature, so a caller needs only a name, a
 * picture and a number. FindImageFilter hands out a pointer into a table that is never changed
 * after it is built, so the pointer can be kept for as long as the program runs.
 */
#include "apps/tomo/commands/kits/ImageFilters.h"

#include <map>

#include "kits/science/images/ImageProcess.h"

namespace tomo::app {
namespace {

using TexturePtr = std::shared_ptr<eng::Texture2D>;

const std::map<std::string, ImageFilter>& Table() {
    using P = ImageProcess;
    // The lambdas fit each call to the shared signature. Filters that work in whole numbers cut
    // the fraction off, so Pixelate with 4.9 runs with 4; Gamma uses the one number for all three
    // of its arguments, and Flip's two switches are fixed here.
    static const std::map<std::string, ImageFilter> table = {
        {"Grayscale", [](const TexturePtr& t, float) { return P::SetGrayscale(t); }},
        {"Sepia", [](const TexturePtr& t, float) { return P::SetSepia(t); }},
        {"Negative", [](const TexturePtr& t, float) { return P::SetNegative(t); }},
        {"OnlyRed", [](const TexturePtr& t, float) { return P::SetOnlyRed(t); }},
        {"OnlyGreen", [](const TexturePtr& t, float) { return P::SetOnlyGreen(t); }},
        {"OnlyBlue", [](const TexturePtr& t, float) { return P::SetOnlyBlue(t); }},
        {"RotateChannels", [](const TexturePtr& t, float) { return P::SetRotateChannels(t); }},
        {"Brightness", [](const TexturePtr& t, float v) { return P::SetBrightness(t, v); }},
        {"Contrast", [](const TexturePtr& t, float v) { return P::SetContrast(t, v); }},
        {"DecreaseColourDepth", [](const TexturePtr& t, float v) { return P::SetDecreaseColourDepth(t, static_cast<int>(v)); }},
        {"Noise", [](const TexturePtr& t, float v) { return P::SetNoise(t, v); }},
        {"Treshold", [](const TexturePtr& t, float v) { return P::SetTreshold(t, static_cast<int>(v)); }},
        {"Gamma", [](const TexturePtr& t, float v) { return P::SetGamma(t, v, v, v); }},
        {"Flip", [](const TexturePtr& t, float) { return P::SetFlip(t, false, true); }},
        {"Pixelate", [](const TexturePtr& t, float v) { return P::SetPixelate(t, static_cast<int>(v)); }},
        {"Blur", [](const TexturePtr& t, float v) { return P::SetBlur(t, static_cast<int>(v)); }},
        {"BoxBlur", [](const TexturePtr& t, float) { return P::SetBoxBlur(t); }},
        {"Emboss", [](const TexturePtr& t, float) { return P::SetEmboss(t); }},
        {"Emboss2", [](const TexturePtr& t, float) { return P::SetEmboss2(t); }},
        {"EdgeDetection", [](const TexturePtr& t, float) { return P::SetEdgeDetection(t); }},
        {"EdgeEnhance", [](const TexturePtr& t, float) { return P::SetEdgeEnhance(t); }},
        {"Sharpen", [](const TexturePtr& t, float v) { return P::SetSharpen(t, v); }},
        {"GaussianBlur", [](const TexturePtr& t, float v) { return P::SetGaussianBlur(t, v); }},
    };
    return table;
}

}  // namespace

const ImageFilter* FindImageFilter(const std::string& name) {
    // The match is exact, capitals included: "sepia" finds nothing, and Treshold must be written
    // as the table spells it.
    auto it = Table().find(name);
    return it != Table().end() ? &it->second : nullptr;
}

}  // namespace tomo::app
