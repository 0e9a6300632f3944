/*
 * Writes texture offsets to the renderer's material every frame, fetching the material anew each
 * time, so an object without a renderer is passed over.
 */
#include "objects/switches/MaterialOffset.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(AnimateMaterialOffset, eng::Behaviour, fields(ySpeed, xSpeed, setTiling, yTiling, xTiling))
TOMO_REGISTER(SetMaterialOffsetDinamically, eng::Behaviour, fields(offset))

namespace {

// Null without a renderer; both callers test for it.
std::shared_ptr<eng::Material> OwnMaterial(const eng::Component& c) {
    auto* renderer = c.GetComponent<eng::Renderer>();
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

void AnimateMaterialOffset::Update() {
    auto material = OwnMaterial(*this);
    if (!material) return;
    if (setTiling) {
        tiling = {xTiling, yTiling};
        material->SetMainTextureScale(tiling);
    }
    // Scaling by frame time makes the speeds per second: xSpeed 2 moves the offset by 0.5 in a
    // quarter second.
    offset += eng::Vector2{xSpeed, ySpeed} * eng::Time::deltaTime();
    material->SetMainTextureOffset(offset);
}

void SetMaterialOffsetDinamically::Update() {
    if (auto material = OwnMaterial(*this)) material->SetMainTextureOffset(offset);
}

}  // namespace tomo
