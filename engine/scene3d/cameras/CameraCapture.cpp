/*
 * Hands a capture to the drawing function installed for the engine and falls back to a black
 * picture when there is none, or when it returns null or a texture of another size. So a null
 * result means only that a side was out of range.
 */
#include "engine/scene3d/cameras/CameraCapture.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng {
namespace {
struct CameraCaptureState {
    CameraCapture::Backend backend;
};
CameraCapture::Backend& Current() { return Subsystem<CameraCaptureState>().backend; }

std::shared_ptr<Texture2D> Blank(int width, int height) {
    std::vector<Color32> black(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 255});
    auto texture = std::make_shared<Texture2D>(width, height, std::move(black), TextureFormat::RGB24);
    texture->Apply();
    return texture;
}
}  // namespace

void CameraCapture::SetBackend(Backend backend) { Current() = std::move(backend); }
bool CameraCapture::HasBackend() { return static_cast<bool>(Current()); }

std::shared_ptr<Texture2D> CameraCapture::RenderToTexture(Camera& camera, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    if (Current()) {
        auto drawn = Current()(camera, width, height);
        if (drawn && drawn->width() == width && drawn->height() == height) return drawn;
    }
    // Also reached when the backend gave no usable picture: the render is still counted and its
    // after-render callbacks run before this returns.
    camera.Render();
    return Blank(width, height);
}

}  // namespace eng
