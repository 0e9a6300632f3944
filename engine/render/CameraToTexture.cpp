// One camera drawn on demand into its own off-screen target and read back into a texture.
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng::render {

// Gives null when the renderer is not ready, a size is not positive or the target cannot be
// allocated.
std::shared_ptr<Texture2D> Renderer::DrawCameraToTexture(Camera& camera, int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return nullptr;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    std::shared_ptr<Texture2D> out;
    {
        RenderTarget target;
        if (target.Allocate(width, height)) {
            glViewport(0, 0, width, height);
            glClearColor(0, 0, 0, 1);
            // glClear obeys the depth mask, so a mask left off would keep the depth buffer from
            // being cleared.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawCamera(camera, width, height, target.framebuffer());
            std::vector<Color32> pixels(size_t(width) * size_t(height));
            // With an alignment of 8, a row of 3 pixels would be padded from 12 to 16 bytes and
            // overrun the vector.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            for (Color32& p : pixels) p.a = 255;  // 24-bit colour: no alpha
            out = std::make_shared<Texture2D>(width, height, std::move(pixels), TextureFormat::RGB24);
            out->Apply();
        }
    }
    // Restored after the block, once the temporary target has been destroyed.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    return out;
}

}  // namespace eng::render
