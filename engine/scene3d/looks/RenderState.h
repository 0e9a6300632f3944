#pragma once
// Render switches that components flip around one render of a camera, per engine: inverted face
// culling (a mirror render sees the world mirrored, so its front faces wind the other way) and
// the number of per-pixel lights (kept for the components that save and restore it; the drawing
// lights every object with up to 8 lights whatever it says). And the drawing backend's hook that
// draws one camera at once (Camera::Render with a target texture).
#include <functional>

namespace eng {

class Camera;

struct GL {
    static bool invertCulling();
    static void SetInvertCulling(bool invert);
};

struct QualitySettings {
    static int pixelLightCount();  // 4 at start
    static void SetPixelLightCount(int count);
};

struct CameraDrawing {
    // Draws the camera into its target texture now and reads the pixels back into it. Installed by
    // a drawing backend (eng::render::OffscreenFrames); empty when nothing draws (headless).
    using Drawer = std::function<void(Camera&)>;
    static void SetDrawer(Drawer drawer);
    static const Drawer& drawer();
    // Set by a backend that draws the engine's frames (eng::render::OffscreenFrames, the window):
    // the renderer then runs each enabled camera's after-render callbacks right after drawing it
    // (and reading its target back), and the Draw phase leaves them alone. Unset (headless), the
    // Draw phase runs them for every enabled camera in depth order.
    static void SetDrawsFrames(bool draws);
    static bool drawsFrames();
};

}  // namespace eng
