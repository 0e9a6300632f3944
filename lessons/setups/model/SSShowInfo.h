#pragma once
// Step set-up that opens model objects' information panels while its step lasts and closes them
// when it is left.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOInfoPanel;

class SSShowInfo : public StepSetupObj {
    TOMO_COMPONENT(SSShowInfo)

    std::vector<eng::Ref<MOInfoPanel>> ObjectsWithInfo;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
