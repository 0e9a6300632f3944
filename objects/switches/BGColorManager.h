#pragma once
// Moves the main camera's background colour toward a wanted colour, 2 % of the remaining way per
// frame, and stops once it is there.
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class BGColorManager : public eng::Behaviour {
    TOMO_COMPONENT(BGColorManager)

    // Close enough to count as arrived: half of one step of an 8-bit channel.
    static constexpr float kArrivedDistance = 0.5f / 255.0f;
    static constexpr float kStep = 0.02f;

    void SetNewColor(eng::Color nc) { newColor = nc; }
    eng::Camera* GetCamera() const { return mainCamera.get(); }

protected:
    void Start() override;
    void Update() override;

    eng::Ref<eng::Camera> mainCamera;
    eng::Color defaultColor;
    eng::Color newColor;
};

}  // namespace tomo
