#pragma once
// Cameras: perspective or orthographic projections of the scene into a normalised viewport
// rectangle of the screen (or of a target texture).
//
// Coordinate conventions (documented in engine/doc/scene3d.md):
//  - screen points are pixels with the origin at the bottom-left of the screen, y up; z is the
//    distance in world units in front of the camera;
//  - viewport points are 0..1 over the camera's rectangle, origin bottom-left; z as above;
//  - the camera looks along its transform's +Z; view space is right-handed looking down -Z so
//    the projection matrices are the math module's OpenGL-style ones.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/scene3d/Asset.h"
#include "engine/scene3d/cameras/RectField.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
TOMO_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Behaviour {
    TOMO_COMPONENT(Camera)

    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees
    float orthographicSize = 5;   // half the vertical size, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};        // normalised viewport, origin bottom-left
    float depth = 0;              // drawing order: lower first
    int cullingMask = -1;         // layers drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras by depth (stable for equal depths).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // The viewport in pixels of the screen or target texture.
    Rect pixelRect() const;
    // Sets the viewport from a rectangle in pixels of the screen or target texture (normalised
    // into `rect`; an empty target leaves it unchanged).
    void SetPixelRect(Rect pixels);
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_ = 0; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    // Matrices set by hand (mirror renders) replace those of the transform and the lens, for
    // drawing and point conversions, until reset.
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays from the near plane through the point.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Called after this camera has drawn: right after its draw (and its target's read-back) when a
    // backend draws the frames, else in the Draw phase (see CameraDrawing::drawsFrames).
    int AddAfterRender(std::function<void(Camera&)> fn);
    void RemoveAfterRender(int id);
    // Runs the after-render callbacks of every enabled camera in depth order.
    static void RenderAll();
    // Told by the drawing backend once it has drawn this camera in a frame: counts the render and
    // runs its after-render callbacks.
    void Drawn() { RunAfterRender(); }
    // Draws this camera once, now, whether it is enabled or not: counted and its after-render
    // callbacks run at once; the drawing backend draws it in its next frame, in depth order with
    // the enabled cameras (several requests before that frame draw it once).
    void Render();
    // The cameras asked to draw by Render() since the last frame began (live ones, once each);
    // the drawing backend reads them. They are forgotten when the next frame begins.
    static std::vector<Camera*> pendingRenders();
    int renderCount() const { return renderCount_; }
    int manualRenderCount() const { return manualRenderCount_; }

    std::string DebugState() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    int renderCount_ = 0;
    int manualRenderCount_ = 0;
    void RunAfterRender();
    int nextCallbackId_ = 1;
    std::map<int, std::function<void(Camera&)>> afterRender_;
};

}  // namespace eng
