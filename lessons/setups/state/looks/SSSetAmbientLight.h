#pragma once
// Step set-up that sets the scene's ambient light for a step and restores it on leaving.
#include "engine/math/Color.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSSetAmbientLight : public StepSetupObj {
    TOMO_COMPONENT(SSSetAmbientLight)

    eng::Color ambientLightToSet{0.5f, 0.5f, 0.5f, 1};

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    // Sets the light again without saving.
    void RefreshStep() override;

    std::string DebugState() const override;

private:
    eng::Color saved_;
    bool toRestore_ = false;
};

}  // namespace tomo
