/*
 * Draws a plane mirror by running the shared reflection pass from LateUpdate. Reflect checks the
 * component, its renderer and the viewer, takes the guard shared by the engine's mirrors, and
 * finds or creates the hidden camera for that viewer. It then gives the texture to the materials
 * and keeps the projection that the pass returns. OnDisable destroys the hidden cameras, and a
 * later Reflect creates new ones.
 */
#include "kits/science/optics/MirrorReflection.h"

#include "camera/core/MCam.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/optics/ReflectionPass.h"

namespace tomo {

TOMO_REGISTER(MirrorReflection, eng::Behaviour,
              fields(m_DisablePixelLights, m_ClipPlaneOffset, m_ReflectLayers, m_ReflectionTexture, useFishEye,
                     fishEyeX, fishEyeY, convexShader),
              methods(WasDragged, Reflect))

namespace {
// The guard shared by every mirror of an engine.
struct MirrorGuard {
    bool insideRendering = false;
};
MirrorGuard& Guard() { return eng::Subsystem<MirrorGuard>(); }

eng::Camera* ViewingCamera() {
    MCam* cam = MCam::GetInstance();
    return cam ? cam->GetComponent<eng::Camera>() : nullptr;
}
}  // namespace

bool MirrorReflection::insideRendering() { return Guard().insideRendering; }

void MirrorReflection::LateUpdate() { Reflect(); }

eng::SceneObject* MirrorReflection::reflectionCameraObject() const {
    return reflectionCamera_ ? reflectionCamera_->gameObject() : nullptr;
}

void MirrorReflection::Reflect() {
    if (!isActiveAndEnabled()) return;
    eng::Renderer* renderer = MirrorRenderer(*gameObject());
    if (!renderer) return;
    eng::Camera* viewer = ViewingCamera();
    // A Reflect reached while another mirror is rendering returns here, which stops mirrors facing
    // each other from recursing.
    if (!viewer || Guard().insideRendering) return;
    Guard().insideRendering = true;

    eng::Ref<eng::Camera>& reflection = reflectionCameras_[viewer];
    if (!reflection) reflection = CreateReflectionCamera(*transform(), *viewer);
    // Assigned before the null check, so that after a failed creation reflectionCameraObject
    // returns null and not an earlier camera.
    reflectionCamera_ = reflection;
    if (!reflection) {
        // Each exit after the guard is taken has to release it, or no mirror of this engine would
        // draw again.
        Guard().insideRendering = false;
        return;
    }

    ReflectionSettings settings{m_DisablePixelLights, m_ClipPlaneOffset, m_ReflectLayers, m_ReflectionTexture};
    for (const auto& m : renderer->sharedMaterials)
        if (m && m->HasProperty("_ReflectionTex")) m->SetTexture("_ReflectionTex", m_ReflectionTexture);
    lastProj_ = RenderReflection(*transform(), *renderer, *viewer, *reflection, settings);
    Guard().insideRendering = false;
}

void MirrorReflection::OnDisable() {
    for (auto& [viewer, camera] : reflectionCameras_)
        if (camera) eng::Destroy(camera->gameObject(), 0);
    // With the map emptied, the next Reflect starts from an empty entry and creates a fresh
    // camera.
    reflectionCameras_.clear();
    reflectionCamera_ = nullptr;
}

}  // namespace tomo
