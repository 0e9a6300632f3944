#pragma once
// A framebuffer object with an RGBA8 colour renderbuffer and a 24-bit depth (8-bit stencil)
// renderbuffer, deleted with its owner. Making, resizing and deleting need the owning context
// current.
namespace eng::render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)allocates the buffers at width x height and leaves the framebuffer bound; false when
    // a side is not positive or the framebuffer is incomplete.
    bool Allocate(int width, int height);
    // Deletes the GL objects now (the context must be current).
    void Release();
    unsigned framebuffer() const { return framebuffer_; }

private:
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace eng::render
