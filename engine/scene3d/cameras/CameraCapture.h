#pragma once
// Drawing one camera once, on demand, into an off-screen target of a given size (with a 24-bit
// depth buffer), read back into an RGB24 texture. A drawing backend installs the drawing
// function per engine; without one (headless runs) the camera is still asked to render (its
// counters and after-render callbacks run) and the picture is opaque black of the asked size.
#include <functional>
#include <memory>

namespace eng {

class Camera;
class Texture2D;

class CameraCapture {
public:
    // Rows of the returned bitmap-free texture run bottom first, as in every Texture2D.
    using Backend = std::function<std::shared_ptr<Texture2D>(Camera& camera, int width, int height)>;
    static constexpr int kMaxSide = 8192;

    static void SetBackend(Backend backend);  // empty: back to the blank picture
    static bool HasBackend();
    // Null when a side is not in 1..kMaxSide.
    static std::shared_ptr<Texture2D> RenderToTexture(Camera& camera, int width, int height);
};

}  // namespace eng
