#pragma once
// Step set-up that turns model-object part groups to the opposite of their start state while its
// step lasts and back to it when the step is left.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOToggleActive;

class SSMOToggleAct : public StepSetupObj {
    TOMO_COMPONENT(SSMOToggleAct)

    std::vector<eng::Ref<MOToggleActive>> mots;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    // The groups stay as the entry left them.
    void RefreshStep() override {}

private:
    SetupTargets targets;
};

}  // namespace tomo
