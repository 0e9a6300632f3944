#pragma once
// Step set-up that hides active objects for a step and shows inactive ones when it is left.
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSDeactivateGOs : public StepSetupObj {
    TOMO_COMPONENT(SSDeactivateGOs)

    ObjectList objectsToDeactivate;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
};

}  // namespace tomo
