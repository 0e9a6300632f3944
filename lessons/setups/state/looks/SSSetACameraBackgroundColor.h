#pragma once
// Step set-up that sets the main camera's background colour for a step and restores it on
// leaving.
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "lessons/setups/state/SetupObjects.h"

namespace eng {
class Camera;
}

namespace tomo {

class SSSetACameraBackgroundColor : public StepSetupObj {
    TOMO_COMPONENT(SSSetACameraBackgroundColor)

    eng::Color newBackGround{0.5f, 0.5f, 0.5f, 1};

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    // Sets the colour again without saving.
    void RefreshStep() override;

    std::string DebugState() const override;

private:
    eng::Camera* MainCamera();
    eng::Ref<eng::Camera> savedFrom_;  // the camera the saved colour belongs to
    eng::Color saved_;
    bool toRestore_ = false;
    WarnOnce noCamera_;
};

}  // namespace tomo
