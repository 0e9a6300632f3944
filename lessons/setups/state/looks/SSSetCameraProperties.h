#pragma once
// Step set-up that switches a camera's projection, culling mask and background colour for a
// step and restores the three on leaving.
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "lessons/setups/state/SetupObjects.h"

namespace eng {
class Camera;
}

namespace tomo {

class SSSetCameraProperties : public StepSetupObj {
    TOMO_COMPONENT(SSSetCameraProperties)

    eng::Ref<eng::Camera> targetCam;
    bool orthographic = false;
    bool wasOrthoGraphic = false;
    int cullingMask = 0;  // layer mask
    int previousCullingMask = 0;
    eng::Color backgroundColor = eng::Color::white;
    eng::Color prevBackgroundColor;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override {}

    std::string DebugState() const override;

private:
    bool toRestore_ = false;
    WarnOnce noCamera_;
};

}  // namespace tomo
