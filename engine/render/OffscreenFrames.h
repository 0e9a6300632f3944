#pragma once
// Frames of the running engine drawn off screen: an OffscreenContext and a Renderer at the
// screen's size. Once installed on an engine, every frame is drawn in its drawing phase (after
// layout, before end-of-frame routines), and the platform's screen capture returns the pixels
// of the last drawn frame.
#include <memory>
#include <string>

#include "engine/codec/Bitmap.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace eng {
class Engine;
}

namespace eng::render {

class OffscreenFrames {
public:
    // Null with a reason when no off-screen context or renderer can be made.
    static std::unique_ptr<OffscreenFrames> Create(std::string* error);
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    // Draws every frame of `engine` and serves screen captures; undone by Uninstall or the destructor.
    void Install(Engine& engine);
    void Uninstall();
    // Draws the scene now at the screen's size.
    void Draw();
    // The last drawn frame (rows top first); drawn first if the size differs or nothing was drawn.
    Bitmap Capture(int width, int height);
    Bitmap Capture();  // at the screen's size

    Renderer& renderer() { return *renderer_; }
    OffscreenContext& context() { return *context_; }
    int framesDrawn() const { return framesDrawn_; }

private:
    OffscreenFrames() = default;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
    Engine* engine_ = nullptr;
    std::shared_ptr<OffscreenFrames*> self_;  // what the installed hook draws through
    CameraHooks cameras_;
    int hook_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace eng::render
