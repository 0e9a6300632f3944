#pragma once
// Capturing the frame on screen. A drawing backend installs a capture function; without one
// (headless runs) a capture is an opaque black frame of the requested size. Set per engine.
#include <functional>

#include "engine/codec/Bitmap.h"

namespace eng {

class ScreenCapture {
public:
    using Backend = std::function<Bitmap(int width, int height)>;
    static void SetBackend(Backend backend);  // empty: back to the blank frame
    // The current frame at the screen's size (pass Screen::width(), Screen::height()).
    static Bitmap Capture(int width, int height);
};

}  // namespace eng
