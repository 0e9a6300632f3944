#include "lessons/setups/model/SSShowInfo.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/info/MOInfoPanel.h"

namespace tomo {

TOMO_REGISTER(SSShowInfo, StepSetupObj, fields(ObjectsWithInfo),
              methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

// A panel that shows already, or is disabled, stays as it is.
void SSShowInfo::EnterStep() {
    targets.ForEach(ObjectsWithInfo, *this, [](MOInfoPanel& p) { p.ToggleOn(); });
}

void SSShowInfo::ExitStep() {
    targets.ForEach(ObjectsWithInfo, *this, [](MOInfoPanel& p) { p.ToggleOff(); });
}

}  // namespace tomo
