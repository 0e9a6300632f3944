#include "lessons/setups/model/SSShowTransparency.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/materials/MOAlphaControl.h"

namespace tomo {

TOMO_REGISTER(SSShowTransparency, StepSetupObj, fields(Transparencies),
              methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

// The flag is tested because ShowTransparent toggles an object that is already transparent.
void SSShowTransparency::EnterStep() {
    targets.ForEach(Transparencies, *this, [](MOAlphaControl& c) {
        if (!c.alpha) c.ShowTransparent();
    });
}

void SSShowTransparency::ExitStep() {
    targets.ForEach(Transparencies, *this, [](MOAlphaControl& c) {
        if (c.alpha) c.ShowOpaque();
    });
}

}  // namespace tomo
