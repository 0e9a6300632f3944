/*
 * Advances a texture offset once per frame by reading it from a material, adding a step and
 * writing it back. The material's stored offset is the only scroll position, so anything else that
 * sets it moves the starting point of the next step. The three behaviours differ in how the step
 * is scaled and where the offset wraps.
 */
#include "kits/science/images/TextureScrolling.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(TexturePanner, void, fields(TextureCode, horizontal, vertical, animate))
TOMO_REGISTER(TexturePannerAnimator, eng::Behaviour, fields(textures))
TOMO_REGISTER(AnimateTexOffset, eng::Behaviour, fields(targetMaterial, xSpeed, ySpeed, propertyName))
TOMO_REGISTER(SlideTextureOffset, eng::Behaviour, fields(factor))

void TexturePanner::AnimateMaterial(eng::Material& m) const {
    eng::Vector2 o = m.GetTextureOffset(TextureCode) + eng::Vector2{horizontal, vertical};
    // An offset of 1.25 becomes 0.25, while exactly 1 stays 1. The step is not scaled by the frame
    // time, so the scroll runs faster at a higher frame rate.
    if (o.x > 1) o.x = std::fmod(o.x, 1.0f);
    if (o.y > 1) o.y = std::fmod(o.y, 1.0f);
    m.SetTextureOffset(TextureCode, o);
}

void TexturePannerAnimator::Update() {
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    for (const TexturePanner& p : textures)
        if (p.animate && (p.horizontal != 0 || p.vertical != 0)) p.AnimateMaterial(*renderer->material());
}

void AnimateTexOffset::Start() {
    if (!targetMaterial)
        if (auto* renderer = GetComponent<eng::Renderer>()) targetMaterial = renderer->material();
    // With neither an assigned material nor a renderer there is nothing to scroll, so the
    // behaviour removes itself.
    if (!targetMaterial) eng::Destroy(this, 0);
}

void AnimateTexOffset::Update() {
    if (!targetMaterial) return;
    const float dt = eng::Time::deltaTime();
    eng::Vector2 o = targetMaterial->GetTextureOffset(propertyName) + eng::Vector2{xSpeed * dt, ySpeed * dt};
    auto wrap = [](float& c) {
        // One length is taken off per frame, which is enough while a step stays below 1: 0.995
        // plus 0.01 gives 1.005, then 0.005.
        if (c > 1) c -= 1;
        else if (c < 0) c += 1;
    };
    wrap(o.x);
    wrap(o.y);
    targetMaterial->SetTextureOffset(propertyName, o);
}

void SlideTextureOffset::Update() {
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    auto m = renderer->material();
    const float y = m->GetTextureOffset("_MainTex").y;
    // The wrap is at 2, so 1.9 plus 0.2 gives 0.1. fmod keeps the sign, so a negative factor runs
    // from 0 down towards -2. The horizontal offset is overwritten with 0 each time.
    m->SetTextureOffset("_MainTex", {0, std::fmod(y + eng::Time::deltaTime() * factor, 2.0f)});
}

}  // namespace tomo
