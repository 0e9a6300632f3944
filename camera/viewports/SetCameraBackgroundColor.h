#pragma once
// Tints the main camera's background: every frame it becomes the target colour scaled by the
// influence (0: black, 1: the colour), opaque.
#include "engine/math/Color.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class SetCameraBackgroundColor : public eng::Behaviour {
    TOMO_COMPONENT(SetCameraBackgroundColor)

    float colorInfluence = 0;
    eng::Color targetColor{0, 1, 1, 1};

    std::string DebugState() const override;

protected:
    void Update() override;
};

}  // namespace tomo
