#pragma once
// Step set-up that highlights model objects in the colours it lists while its step lasts.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"
#include "lessons/setups/model/StepHighlightSetup.h"

namespace tomo {

class SSHighlightMObjs : public StepSetupObj {
    TOMO_COMPONENT(SSHighlightMObjs)

    std::vector<StepHighlightSetup> highlights;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
