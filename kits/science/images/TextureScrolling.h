#pragma once
// Texture-offset scrolling on a renderer's own material: TexturePannerAnimator moves listed
// properties by a step per frame, AnimateTexOffset one property by a speed per second,
// SlideTextureOffset the main texture vertically (a belt that runs over two lengths).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

struct TexturePanner {
    TOMO_RECORD(TexturePanner)
    std::string TextureCode = "_Name";  // the texture property
    float horizontal = 0;  // offset added per frame
    float vertical = 0;
    bool animate = false;

    // One step: components above 1 are taken modulo 1 (negative ones are left as they are).
    void AnimateMaterial(eng::Material& m) const;
};

class TexturePannerAnimator : public eng::Behaviour {
    TOMO_COMPONENT(TexturePannerAnimator)
    std::vector<TexturePanner> textures;

protected:
    void Update() override;
};

class AnimateTexOffset : public eng::Behaviour {
    TOMO_COMPONENT(AnimateTexOffset)
    std::shared_ptr<eng::Material> targetMaterial;  // empty: the renderer's own material
    float xSpeed = 0;  // offset per second
    float ySpeed = 0;
    std::string propertyName = "_MainTex";

protected:
    void Start() override;
    void Update() override;
};

class SlideTextureOffset : public eng::Behaviour {
    TOMO_COMPONENT(SlideTextureOffset)
    float factor = 0.5f;  // vertical offset of "_MainTex" per second

protected:
    void Update() override;
};

}  // namespace tomo
