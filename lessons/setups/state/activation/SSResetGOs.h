#pragma once
// Step set-up that restarts objects on entry: each active one is deactivated and at once
// activated again, so its components see a disable and an enable.
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSResetGOs : public StepSetupObj {
    TOMO_COMPONENT(SSResetGOs)

    ObjectList objectsToReset;

    void EnterStep() override;
    void ExitStep() override {}
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
};

}  // namespace tomo
