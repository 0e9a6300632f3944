#pragma once
// Draws the 3D scene data (engine/scene3d) and then the interface with OpenGL 3.3 core.
// The caller owns the context (a window's, or an OffscreenContext); Init, every later call and
// the destructor (which deletes the GL objects) need it current.
//
// DrawFrame draws every enabled camera by depth into the bound framebuffer (0, or an FBO the
// caller bound) at the given size: cameras with a target texture draw into it instead, first.
// Then the interface (UiRenderer) is drawn over the screen.
#include <memory>
#include <string>

#include "engine/codec/Bitmap.h"

namespace eng {
class Camera;
class Texture2D;
}

namespace eng::render {

class UiRenderer;
class SceneDraw;

// Counters of the last frame, for tests and the benchmark.
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false with a reason when the context cannot run them.
    bool Init(std::string* error);
    void DrawFrame(int width, int height);
    // Draws one camera with a target texture now, into that texture, and reads its pixels back
    // (Camera::Render); the bound framebuffer stays bound.
    void DrawCameraNow(Camera& camera);
    // The bound framebuffer's pixels, rows top to bottom (as PNG files store them), opaque.
    eng::Bitmap ReadPixels(int width, int height);
    // Draws one camera now into an off-screen target of width x height (24-bit depth) and reads
    // it back into an RGB24 texture; the bound framebuffer is kept. Null when no target is made.
    std::shared_ptr<Texture2D> DrawCameraToTexture(Camera& camera, int width, int height);

    const FrameStats& stats() const { return stats_; }
    // Texture and mesh uploads since Init (a cached one is not uploaded again).
    int textureUploads() const;
    int meshUploads() const;
    UiRenderer* ui() { return ui_.get(); }

private:
    void DrawCamera(Camera& camera, int width, int height, unsigned framebuffer);
    std::unique_ptr<SceneDraw> scene_;
    std::unique_ptr<UiRenderer> ui_;
    FrameStats stats_;
    bool ready_ = false;
};

}  // namespace eng::render
