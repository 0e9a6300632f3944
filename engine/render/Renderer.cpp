#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene3d/Camera.h"

namespace eng::render {

struct SceneDraw {
    TextureCache textures;
};

Renderer::Renderer() : scene_(std::make_unique<SceneDraw>()), ui_(std::make_unique<UiRenderer>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string* error) {
    ready_ = ui_->Init(error);
    return ready_;
}

void Renderer::DrawCamera(Camera& camera, int width, int height, unsigned framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Rect& r = camera.rect;
    GLint x = GLint(r.x * float(width)), y = GLint(r.y * float(height));
    GLsizei w = GLsizei(r.width * float(width)), h = GLsizei(r.height * float(height));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield mask = 0;
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearFlags != CameraClearFlags::Nothing) mask |= GL_DEPTH_BUFFER_BIT;
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.cameras;
}

void Renderer::DrawFrame(int width, int height) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::allCameras())
        if (!camera->targetTexture) DrawCamera(*camera, width, height, GLuint(bound));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(0, 0, width, height);
    ui_->DrawScreenSpace(width, height);
}

Bitmap Renderer::ReadPixels(int width, int height) {
    Bitmap out(width, height);
    if (!out.valid()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    out.FlipVertically();
    return out;
}

}  // namespace eng::render
