#pragma once
// Step set-up that shows model objects cut open while its step lasts and whole again when it is
// left, going by each object's `showingCutted` flag.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOShowCutted;

class SSCutMObjs : public StepSetupObj {
    TOMO_COMPONENT(SSCutMObjs)

    std::vector<eng::Ref<MOShowCutted>> objectsToCut;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
