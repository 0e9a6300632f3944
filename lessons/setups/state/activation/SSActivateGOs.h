#pragma once
// Step set-up that shows objects for a step (or hides them, with `deactivate`) and gives them
// the opposite state when the step is left.
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSActivateGOs : public StepSetupObj {
    TOMO_COMPONENT(SSActivateGOs)

    ObjectList objectsToActivate;
    bool deactivate = false;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
};

}  // namespace tomo
