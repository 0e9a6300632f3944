#pragma once
// Step set-up that shows model objects transparent, each with its own alpha, while its step
// lasts; leaving makes them opaque whatever they were before.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOAlphaControl;

class SSShowTransparency : public StepSetupObj {
    TOMO_COMPONENT(SSShowTransparency)

    std::vector<eng::Ref<MOAlphaControl>> Transparencies;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
