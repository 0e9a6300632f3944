#pragma once
// An OpenGL 3.3 core context without a window: EGL on Mesa's surfaceless platform (software
// rendering through llvmpipe where there is no GPU), drawing into a framebuffer object of the
// requested size that stays bound while the context is current.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

namespace eng::render {

class OffscreenContext {
public:
    // Null with a reason when no EGL display, GL 3.3 core context or framebuffer can be made.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current and binds its framebuffer.
    bool MakeCurrent();
    // New framebuffer size (contents undefined until drawn).
    bool Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return target_.framebuffer(); }

private:
    OffscreenContext() = default;
    bool MakeFramebuffer(std::string* error);
    void* display_ = nullptr;
    void* context_ = nullptr;
    RenderTarget target_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng::render
