#pragma once
// A picture's pixels as float colours, read once from a texture, for the processor-side filters
// and blurs: direct indexing inside, the texture's wrap mode outside.
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

struct PixelGrid {
    explicit PixelGrid(const eng::Texture2D& t)
        : source(&t), width(t.width()), height(t.height()), pixels(t.GetPixels()) {}

    // Any coordinate: inside from the copy, outside through the texture's wrap mode.
    eng::Color At(int x, int y) const {
        if (x >= 0 && y >= 0 && x < width && y < height) return pixels[y * width + x];
        return source->GetPixel(x, y);
    }
    // A new 8-bit texture of the same size holding `out` (channels clamped to 0..1 when stored).
    std::shared_ptr<eng::Texture2D> Result(const std::vector<eng::Color>& out) const {
        auto t = std::make_shared<eng::Texture2D>(width, height, std::vector<eng::Color32>(out.begin(), out.end()),
                                                  eng::TextureFormat::ARGB32);
        t->name = source->name;
        t->Apply();
        return t;
    }

    const eng::Texture2D* source;
    int width;
    int height;
    std::vector<eng::Color> pixels;
};

// A new 8-bit texture of source's size and name holding `out`.
inline std::shared_ptr<eng::Texture2D> FilteredTexture(const eng::Texture2D& source, std::vector<eng::Color32> out) {
    auto t = std::make_shared<eng::Texture2D>(source.width(), source.height(), std::move(out),
                                              eng::TextureFormat::ARGB32);
    t->name = source.name;
    t->Apply();
    return t;
}

}  // namespace tomo
