/*
 * Each mark names one material, and the track hands it over whole, with no blend between marks.
 */
#pragma once
// Gives the object's renderer the mark's material.
#include <memory>

#include "engine/scene3d/looks/Material.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct AnimationMaterialMark : TweenMark {
    TOMO_RECORD(AnimationMaterialMark)
    std::shared_ptr<eng::Material> material;
};

class ChangeMaterialDuringAnimation : public TweenOf<AnimationMaterialMark> {
    TOMO_COMPONENT(ChangeMaterialDuringAnimation)

protected:
    void Calculate() override;
    // Nothing is undone when idle: the material set last stays on.
    void Idle() override {}
};

}  // namespace tomo
