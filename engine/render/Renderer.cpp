#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng::render {
namespace {

struct PixelViewport {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
};

// The camera's normalised rectangle over a target of that size, clipped to it.
PixelViewport ViewportOf(const Camera& camera, int width, int height) {
    const Rect& r = camera.rect;
    auto clamp01 = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    float x0 = clamp01(r.x), y0 = clamp01(r.y), x1 = clamp01(r.x + r.width), y1 = clamp01(r.y + r.height);
    PixelViewport v;
    v.x = GLint(x0 * float(width) + 0.5f);
    v.y = GLint(y0 * float(height) + 0.5f);
    v.width = GLsizei(x1 * float(width) + 0.5f) - v.x;
    v.height = GLsizei(y1 * float(height) + 0.5f) - v.y;
    return v;
}

// Clears the camera's rectangle as its clear mode says. The sky is not drawn: a sky camera
// clears to its background colour like a solid-colour one.
void Clear(const Camera& camera, const PixelViewport& v) {
    GLbitfield mask = 0;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        }
        case CameraClearFlags::Depth: mask = GL_DEPTH_BUFFER_BIT; break;
        case CameraClearFlags::Nothing: break;
    }
    if (!mask) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glDepthMask(GL_TRUE);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

// Copies a drawn render texture back into its pixels (rows bottom first, as textures keep them).
void ReadBack(RenderTexture& texture) {
    auto& pixels = texture.pixels();
    pixels.resize(size_t(texture.width()) * size_t(texture.height()));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace

Renderer::Renderer() : scene_(std::make_unique<SceneDraw>()), ui_(std::make_unique<UiRenderer>()) {}

Renderer::~Renderer() {
    if (ready_) scene_->Release();
}

bool Renderer::Init(std::string* error) {
    if (ready_) return true;
    if (!scene_->Init(error)) return false;
    ui_->SetTextureCache(&scene_->textures);  // one upload per texture for the scene and the interface
    ready_ = ui_->Init(error);
    return ready_;
}

void Renderer::DrawCamera(Camera& camera, int width, int height, unsigned framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    PixelViewport v = ViewportOf(camera, width, height);
    if (v.width <= 0 || v.height <= 0) return;
    glViewport(v.x, v.y, v.width, v.height);
    Clear(camera, v);
    Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    scene_->Draw(camera, viewProjection, stats_);
    ui_->DrawWorldSpace(camera, viewProjection);
    ++stats_.cameras;
}

namespace {
// An enabled camera of the frame runs its after-render callbacks right after its draw (and
// read-back) when the engine's frames are drawn here; cameras drawn by hand ran theirs in Render().
void AfterDraw(const Ref<Camera>& camera) {
    if (camera && CameraDrawing::drawsFrames() && camera->isActiveAndEnabled()) camera->Drawn();
}
}  // namespace

void Renderer::DrawFrame(int width, int height) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    std::vector<Camera*> sorted = Camera::allCameras();
    // Cameras drawn by hand (Camera::Render) join the frame once, in depth order.
    for (Camera* camera : Camera::pendingRenders())
        if (std::find(sorted.begin(), sorted.end(), camera) == sorted.end()) sorted.push_back(camera);
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Callbacks may destroy cameras: each is looked up again before it is drawn.
    std::vector<Ref<Camera>> cameras(sorted.begin(), sorted.end());
    // Cameras drawing into textures go first, so that the screen's cameras see their results.
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || !camera->targetTexture) continue;
        std::shared_ptr<RenderTexture> texture = camera->targetTexture;
        if (const TextureCache::Target* target = scene_->textures.GetTarget(texture)) {
            DrawCamera(*camera, target->width, target->height, target->framebuffer);
            ReadBack(*texture);
        }
        AfterDraw(camera);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || camera->targetTexture) continue;
        DrawCamera(*camera, width, height, GLuint(bound));
        AfterDraw(camera);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(0, 0, width, height);
    ui_->DrawScreenSpace(width, height);
    scene_->EndFrame();
}

void Renderer::DrawCameraNow(Camera& camera) {
    if (!ready_ || !camera.targetTexture) return;
    const TextureCache::Target* target = scene_->textures.GetTarget(camera.targetTexture);
    if (!target) return;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    DrawCamera(camera, target->width, target->height, target->framebuffer);
    ReadBack(*camera.targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

int Renderer::textureUploads() const { return scene_->textures.uploads(); }
int Renderer::meshUploads() const { return scene_->meshes.uploads(); }

Bitmap Renderer::ReadPixels(int width, int height) {
    Bitmap out(width, height);
    if (!out.valid()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    out.FlipVertically();
    // The screen is opaque: a background colour's alpha only matters inside render textures.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace eng::render
