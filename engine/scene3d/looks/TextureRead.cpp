// Texture2D::ReadPixels: copies from the active render target into a texture.
#include <algorithm>
#include <cmath>

#include "engine/codec/ScreenCapture.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng {

namespace {

// The pixels to read from, rows bottom first.
struct Source {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Takes a copy of the active target's pixels, or of a screen capture when no target is set. A
// capture that fails gives an empty source, from which nothing is copied.
Source ActiveTarget() {
    Source s;
    if (const auto& rt = RenderTexture::active()) {
        s.width = rt->width();
        s.height = rt->height();
        s.pixels = rt->pixels();
        return s;
    }
    Bitmap screen = ScreenCapture::Capture(Screen::width(), Screen::height());
    if (!screen.valid()) return s;
    s.width = screen.width;
    s.height = screen.height;
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // The capture stores its top row first, so rows are read from the end.
            const uint8_t* p = screen.pixel(x, s.height - 1 - y);
            s.pixels[static_cast<size_t>(y) * s.width + x] = Color32{p[0], p[1], p[2], p[3]};
        }
    return s;
}

}  // namespace

void Texture2D::ReadPixels(Rect source, int x, int y) {
    const Source s = ActiveTarget();
    // Callers can resize a target's pixels through pixels(), so the count is checked before
    // indexing.
    if (s.pixels.size() != static_cast<size_t>(s.width) * s.height) return;
    // Floor sends -0.5 to -1, where a plain cast would give 0.
    const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int j = 0; j < h; ++j) {
        const int from = sy + j, to = y + j;
        if (from < 0 || from >= s.height || to < 0 || to >= height_) continue;
        for (int i = 0; i < w; ++i) {
            // Skipped columns do not shift the rest: with sx = -2 and x = 0, source column 0 lands
            // in column 2.
            const int fx = sx + i, tx = x + i;
            if (fx < 0 || fx >= s.width || tx < 0 || tx >= width_) continue;
            Color32 c = s.pixels[static_cast<size_t>(from) * s.width + fx];
            // RGB24 has no alpha, so its texels are kept opaque.
            if (format_ == TextureFormat::RGB24) c.a = 255;
            pixels_[static_cast<size_t>(to) * width_ + tx] = c;
        }
    }
}

}  // namespace eng
