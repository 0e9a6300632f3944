#pragma once
// Step set-up that shows the interactive-tip toggles while its step is shown.
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSSetTipActive : public StepSetupObj {
    TOMO_COMPONENT(SSSetTipActive)

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
};

}  // namespace tomo
