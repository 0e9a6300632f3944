/*
 * Keeps the capture function in a subsystem, so both calls need a current engine, and the function
 * goes away with that engine's subsystems.
 */
#include "engine/codec/ScreenCapture.h"

#include "engine/core/Engine.h"

namespace eng {
namespace {
// The engine's capture function.
struct CaptureState {
    ScreenCapture::Backend backend;
};
ScreenCapture::Backend& Current() { return Subsystem<CaptureState>().backend; }
}  // namespace

void ScreenCapture::SetBackend(Backend backend) { Current() = std::move(backend); }

Bitmap ScreenCapture::Capture(int width, int height) {
    if (Current()) return Current()(width, height);
    return Bitmap(width, height, 0x000000FF);
}

}  // namespace eng
