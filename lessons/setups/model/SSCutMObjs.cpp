/*
 * Cuts the listed objects on entry and makes them whole on leaving. Testing the flag first means a
 * refresh, which enters again, does not call ShowCutted on an object already showing cut.
 */
#include "lessons/setups/model/SSCutMObjs.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOShowCutted.h"

namespace tomo {

TOMO_REGISTER(SSCutMObjs, StepSetupObj, fields(objectsToCut), methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

void SSCutMObjs::EnterStep() {
    targets.ForEach(objectsToCut, *this, [](MOShowCutted& o) {
        if (!o.showingCutted) o.ShowCutted();
    });
}

void SSCutMObjs::ExitStep() {
    targets.ForEach(objectsToCut, *this, [](MOShowCutted& o) {
        if (o.showingCutted) o.ShowWhole();
    });
}

}  // namespace tomo
