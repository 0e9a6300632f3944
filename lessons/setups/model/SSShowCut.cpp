/*
 * Cuts the listed objects on entry and makes them whole on leaving, testing isCutted each time so
 * that an object already in the wanted state is not called again.
 */
#include "lessons/setups/model/SSShowCut.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOShowCutted.h"

namespace tomo {

TOMO_REGISTER(SSShowCut, StepSetupObj, fields(CuttedObjects), methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

void SSShowCut::EnterStep() {
    targets.ForEach(CuttedObjects, *this, [](MOShowCutted& o) {
        if (!o.isCutted) o.ShowCutted();
    });
}

void SSShowCut::ExitStep() {
    targets.ForEach(CuttedObjects, *this, [](MOShowCutted& o) {
        if (o.isCutted) o.ShowWhole();
    });
}

}  // namespace tomo
