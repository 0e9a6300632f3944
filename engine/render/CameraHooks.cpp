/*
 * Routes an engine's on-demand camera drawing and capture to a renderer. Install hands out two
 * functions that share one Target, and Uninstall empties that Target, so copies still held
 * elsewhere find no renderer and return early.
 */
#include "engine/render/CameraHooks.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/cameras/CameraCapture.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng::render {

CameraHooks::~CameraHooks() { Uninstall(); }

void CameraHooks::Install(Engine& engine, Renderer& renderer, MakeCurrent makeCurrent) {
    // Disconnects the functions of an earlier installation before a new Target replaces theirs.
    Uninstall();
    engine_ = &engine;
    target_ = std::make_shared<Target>(Target{&renderer, std::move(makeCurrent)});
    CameraDrawing::SetDrawsFrames(true);  // the renderer runs each camera's after-render callbacks
    CameraDrawing::SetDrawer([live = target_](Camera& camera) {
        if (!live->renderer) return;
        live->makeCurrent();
        live->renderer->DrawCameraNow(camera);
    });
    CameraCapture::SetBackend([live = target_](Camera& camera, int width, int height) {
        if (!live->renderer) return std::shared_ptr<Texture2D>{};
        live->makeCurrent();
        return live->renderer->DrawCameraToTexture(camera, width, height);
    });
}

void CameraHooks::Uninstall() {
    if (!engine_) return;
    if (Engine::Current() == engine_) {
        CameraDrawing::SetDrawer({});
        CameraDrawing::SetDrawsFrames(false);
        CameraCapture::SetBackend({});
    }
    // Cleared even when another engine is current, because the installed functions then stay
    // registered and keep the Target alive.
    target_->renderer = nullptr;
    target_.reset();
    engine_ = nullptr;
}

}  // namespace eng::render
