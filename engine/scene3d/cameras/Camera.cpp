/*
 * Tracks the current engine's enabled cameras, converts points between world, viewport and screen
 * space, and runs after-render callbacks. A world point passes through the view and projection
 * matrices to a viewport position, where 0 to 1 spans the camera's rectangle, and then through
 * pixelRect to pixels; the reverse path inverts the same steps. Enabling and disabling maintain
 * the camera list that allCameras, main and RenderAll read.
 */
#include "engine/scene3d/cameras/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng {

TOMO_REGISTER(Camera, Behaviour,
              fields(orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, rect,
                     depth, cullingMask, clearFlags, backgroundColor, targetTexture))

namespace {

// The enabled cameras of the current engine; the Draw phase runs their after-render callbacks
// unless a backend draws the frames (it runs them after each camera's draw).
struct CameraSystem;
// Declared ahead because the hooks in Install call it before its definition.
CameraSystem& Cameras();

// Render() requests wait for the drawing backend until the next frame begins.
struct CameraSystem {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Camera>> requested;
    void Install(Engine& engine) {
        engine.AddPhaseHook(Phase::Input, [] { Cameras().requested.clear(); });
        engine.AddPhaseHook(Phase::Draw, [] {
            if (!CameraDrawing::drawsFrames()) Camera::RenderAll();
        });
    }
};

CameraSystem& Cameras() { return Subsystem<CameraSystem>(); }

Vector3 Unproject(const Matrix4x4& inverseProjection, float x, float y, float z) {
    Vector4 p = inverseProjection * Vector4{x, y, z, 1};
    // Dividing by w undoes the perspective scaling that the inverse matrix leaves in the result.
    return Vector3{p.x, p.y, p.z} / p.w;
}

}  // namespace

void Camera::OnEnable() { Cameras().cameras.push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& list = Cameras().cameras;
    // Also sweeps out references whose cameras are gone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Camera>& c) { return !c || c.get() == this; }),
               list.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& ref : Cameras().cameras)
        if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first, and the stable sort keeps cameras of equal depth in the order they
    // were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    // Takes the first match in enabling order; depth plays no part.
    for (auto& ref : Cameras().cameras)
        if (Camera* c = ref.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // Clamps the corners, not the size, so a rectangle partly off the target is cut: x -0.5 with
    // width 1 on 800 pixels covers 0 to 400.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

void Camera::SetPixelRect(Rect pixels) {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // Without a size there is nothing to divide by, so rect stays as it was.
    if (w <= 0 || h <= 0) return;
    rect = Rect{pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // A matrix set by hand replaces the transform entirely.
    if (worldToCamera_) return *worldToCamera_;
    const Transform* t = transform();
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
    // The scale is left out, so a scaled object does not distort the view. The z flip makes the
    // camera look down negative z: a point 5 units ahead has view z -5.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // A matrix set by hand wins over field of view, size, aspect and clip planes.
    if (projection_) return *projection_;
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // orthographicSize is half the visible height: size 5 at aspect 2 spans -10 to 10 across and
    // -5 to 5 up.
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    // Keeps a point with clip w of zero from dividing by zero; it lands very far outside the
    // viewport instead.
    float w = clip.w != 0 ? clip.w : 1e-20f;
    // Clip positions -1 to 1 become 0 to 1, and z is the distance ahead of the camera in world
    // units, negative behind it.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Matrix4x4 inv = projectionMatrix().inverse();
    float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
    Vector3 a = Unproject(inv, x, y, -1), b = Unproject(inv, x, y, 1);
    // Finds where the line from near to far plane reaches the wanted depth, which suits both
    // projections. With planes at 1 and 101 and a depth of 51, t is (-51 + 1) / (-101 + 1) = 0.5.
    float t = b.z != a.z ? (-viewport.z - a.z) / (b.z - a.z) : 0.0f;
    Vector3 view = a + (b - a) * t;
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rectangle counts as one pixel, to avoid dividing by zero.
    float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The ray starts on the near plane, not at the camera's position, so orthographic rays come
    // out parallel.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

int Camera::AddAfterRender(std::function<void(Camera&)> fn) {
    // The id is the caller's handle for RemoveAfterRender.
    int id = nextCallbackId_++;
    afterRender_[id] = std::move(fn);
    return id;
}

void Camera::RemoveAfterRender(int id) { afterRender_.erase(id); }

void Camera::RunAfterRender() {
    Ref<Camera> self(this);
    ++renderCount_;
    auto callbacks = afterRender_;  // a callback may add or remove others
    for (auto& [id, fn] : callbacks) {
        // A callback may destroy this camera, so the reference is tested before touching any
        // member again.
        if (!self) return;
        // Skips a callback that an earlier one removed during this run; one added now waits for
        // the next run.
        if (afterRender_.count(id)) fn(*this);
    }
}

void Camera::RenderAll() {
    // Holds references, not raw pointers, since one camera's callbacks may destroy or disable a
    // camera later in the order.
    std::vector<Ref<Camera>> order;
    for (Camera* c : allCameras()) order.emplace_back(c);
    for (auto& ref : order)
        if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) c->RunAfterRender();
}

void Camera::Render() {
    // A camera with a target texture is drawn at once when a backend draws (its pixels are then
    // read back into the target); others, and every camera headless, join the next frame.
    if (targetTexture && CameraDrawing::drawer()) {
        ++manualRenderCount_;
        CameraDrawing::drawer()(*this);
        RunAfterRender();
        return;
    }
    auto& requested = Cameras().requested;
    // Repeated calls queue the camera once, yet each call still raises the count and runs the
    // callbacks.
    bool known = std::any_of(requested.begin(), requested.end(), [this](const Ref<Camera>& c) { return c.get() == this; });
    if (!known) requested.emplace_back(this);
    ++manualRenderCount_;
    RunAfterRender();
}

std::vector<Camera*> Camera::pendingRenders() {
    std::vector<Camera*> out;
    // Keeps the order of the requests and passes over cameras destroyed since.
    for (auto& ref : Cameras().requested)
        if (Camera* c = ref.get()) out.push_back(c);
    return out;
}

std::string Camera::DebugState() const {
    std::string depthText = " depth=" + GeneralText(depth);
    // The mask is shown only when it differs from -1.
    if (cullingMask != -1) depthText += " mask=" + std::to_string(cullingMask);
    if (orthographic) return "orthographic size=" + GeneralText(orthographicSize) + depthText;
    return "perspective fov=" + GeneralText(fieldOfView) + depthText;
}

}  // namespace eng
