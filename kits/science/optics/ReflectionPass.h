#pragma once
// The planar reflection shared by the mirror components: a hidden camera per viewing camera
// renders the scene mirrored in the mirror's plane, with the plane as oblique near plane, into a
// render texture; the mirror's materials get the projection that samples that texture.
#include <memory>

#include "engine/core/objects/Object.h"
#include "engine/math/Matrix4x4.h"

namespace eng {
class Camera;
class Renderer;
class RenderTexture;
class SceneObject;
class Transform;
}  // namespace eng

namespace tomo {

struct ReflectionSettings {
    bool disablePixelLights = true;
    float clipPlaneOffset = 0.01f;
    int reflectLayers = -1;
    std::shared_ptr<eng::RenderTexture> target;
};

// Layer 4 is never drawn in reflections.
constexpr int kReflectionHiddenLayer = 4;

// A new disabled camera (with a skybox) named "<mirror> for <viewer>", at the mirror's pose.
eng::Camera* CreateReflectionCamera(eng::Transform& mirror, const eng::Camera& viewer);

// The mirror's renderer when it is enabled and has a material; null otherwise.
eng::Renderer* MirrorRenderer(eng::SceneObject& mirror);

// Renders `viewer` reflected in the mirror (plane through its position, its forward direction as
// normal) through `reflection` into the settings' target, then gives every material of the
// mirror's renderer "_ProjMatrix" (returned). Without a target nothing renders; the matrices are
// still set.
eng::Matrix4x4 RenderReflection(eng::Transform& mirror, eng::Renderer& renderer, eng::Camera& viewer,
                                eng::Camera& reflection, const ReflectionSettings& settings);

// Clip space to texture space of `viewer`, times the mirror's local-to-world matrix.
eng::Matrix4x4 MirrorProjection(const eng::Camera& viewer, const eng::Transform& mirror);

}  // namespace tomo
