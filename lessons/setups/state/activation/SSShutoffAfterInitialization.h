#pragma once
// Step set-up that deactivates objects on entry and never brings them back.
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSShutoffAfterInitialization : public StepSetupObj {
    TOMO_COMPONENT(SSShutoffAfterInitialization)

    ObjectList objectsToDeactivate;

    void EnterStep() override;
    void ExitStep() override {}
    void InterruptStep() override {}
    void RefreshStep() override {}
};

}  // namespace tomo
