/*
 * Runs the shared reflection pass for one viewing camera, with refTexture as its target. Reflect
 * returns early while the component is inactive or has no usable renderer or viewer; otherwise it
 * finds or creates the hidden camera of that viewer and hands both to RenderReflection.
 */
#include "kits/science/optics/DualMirrorReflection.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/science/optics/ReflectionPass.h"

namespace tomo {

TOMO_REGISTER(DualMirrorReflection, eng::Behaviour,
              fields(m_DisablePixelLights, m_ClipPlaneOffset, m_ReflectLayers, seeingCamera, refTexture),
              methods(Reflect))

eng::Camera* DualMirrorReflection::reflectionCamera() const {
    // find adds no entry for an unknown viewer, so asking does not change reflectionCameraCount.
    auto it = reflectionCameras_.find(seeingCamera.get());
    return it != reflectionCameras_.end() ? it->second.get() : nullptr;
}

void DualMirrorReflection::Reflect() {
    if (!isActiveAndEnabled()) return;
    eng::Renderer* renderer = MirrorRenderer(*gameObject());
    if (!renderer) return;
    if (!seeingCamera)
        if (MCam* cam = MCam::GetInstance()) seeingCamera = cam->GetComponent<eng::Camera>();
    eng::Camera* viewer = seeingCamera.get();
    if (!viewer) return;
    // This is a reference into the map, so the camera created below is stored and used again in
    // later frames.
    eng::Ref<eng::Camera>& reflection = reflectionCameras_[viewer];
    if (!reflection) reflection = CreateReflectionCamera(*transform(), *viewer);
    if (!reflection) return;
    ReflectionSettings settings{m_DisablePixelLights, m_ClipPlaneOffset, m_ReflectLayers, refTexture};
    RenderReflection(*transform(), *renderer, *viewer, *reflection, settings);
}

}  // namespace tomo
