#pragma once
// A renderer's on-demand camera drawing offered to an engine: the camera capture (one camera
// into a new RGB24 texture, eng::CameraCapture) and a camera drawn into its target texture
// (Camera::Render, eng::CameraDrawing), and the frames' after-render callbacks run by the renderer
// right after each camera's draw (CameraDrawing::drawsFrames). Each drawing first makes the renderer's context current
// through the owner's function. The off-screen frames and the window install them.
#include <functional>
#include <memory>

namespace eng {
class Engine;
}

namespace eng::render {

class Renderer;

class CameraHooks {
public:
    using MakeCurrent = std::function<void()>;
    CameraHooks() = default;
    ~CameraHooks();
    CameraHooks(const CameraHooks&) = delete;
    CameraHooks& operator=(const CameraHooks&) = delete;

    // On `engine`, which must be current; replaces an earlier installation.
    void Install(Engine& engine, Renderer& renderer, MakeCurrent makeCurrent);
    // Takes them back (the engine is told only while it is current; once this is gone or
    // uninstalled, the installed functions draw nothing).
    void Uninstall();
    Engine* engine() const { return engine_; }

private:
    // What the installed functions draw through; its renderer is cleared on Uninstall.
    struct Target {
        Renderer* renderer = nullptr;
        MakeCurrent makeCurrent;
    };
    Engine* engine_ = nullptr;
    std::shared_ptr<Target> target_;
};

}  // namespace eng::render
