#include "engine/codec/ScreenCapture.h"

namespace eng {
namespace {
ScreenCapture::Backend& Current() {
    static ScreenCapture::Backend backend;
    return backend;
}
}  // namespace

void ScreenCapture::SetBackend(Backend backend) { Current() = std::move(backend); }

Bitmap ScreenCapture::Capture(int width, int height) {
    if (Current()) return Current()(width, height);
    return Bitmap(width, height, 0x000000FF);
}

}  // namespace eng
