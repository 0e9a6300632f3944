#pragma once
// Step set-up that shows model objects cut open while its step lasts and whole again when it is
// left, going by each object's `isCutted` flag (SSCutMObjs goes by `showingCutted`; the two agree
// unless the scene sets them apart).
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOShowCutted;

class SSShowCut : public StepSetupObj {
    TOMO_COMPONENT(SSShowCut)

    std::vector<eng::Ref<MOShowCutted>> CuttedObjects;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
