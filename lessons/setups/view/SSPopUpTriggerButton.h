#pragma once
// Step set-up that gives the pop-up triggers a virtual step: entering sets up the pop-up buttons
// as for `virtualStepID`, leaving as for no step.
#include <string>

#include "lessons/StepSetupObj.h"

namespace tomo {

class SSPopUpTriggerButton : public StepSetupObj {
    TOMO_COMPONENT(SSPopUpTriggerButton)

    std::string virtualStepID;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
    std::string DebugState() const override { return "virtual=" + virtualStepID; }
};

}  // namespace tomo
