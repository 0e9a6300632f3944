#pragma once
// Texture offsets of the object's renderer material (its own copy): scrolled at a speed, or held
// at a set value.
#include "engine/core/objects/Component.h"
#include "engine/math/Vector2.h"

namespace tomo {

class AnimateMaterialOffset : public eng::Behaviour {
    TOMO_COMPONENT(AnimateMaterialOffset)

    float ySpeed = 1;
    float xSpeed = 2;
    bool setTiling = false;
    float yTiling = 1;
    float xTiling = 1;

protected:
    void Update() override;

private:
    eng::Vector2 offset{0, 0};
    eng::Vector2 tiling{0, 0};
};

class SetMaterialOffsetDinamically : public eng::Behaviour {
    TOMO_COMPONENT(SetMaterialOffsetDinamically)

    eng::Vector2 offset{0, 0};

protected:
    void Update() override;
};

}  // namespace tomo
