/*
 * Flips the active state of the listed objects, skipping empty entries without a warning.
 */
#include "lessons/setups/state/activation/SSDeactivateGOs.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSDeactivateGOs, StepSetupObj, fields(objectsToDeactivate), methods(EnterStep, ExitStep))

void SSDeactivateGOs::EnterStep() {
    ForEachListed(*this, objectsToDeactivate, false, [](eng::SceneObject& o) {
        if (o.activeSelf()) o.SetActive(false);
    });
}

void SSDeactivateGOs::ExitStep() {
    // No earlier state is kept, so an object that was already inactive on entry is activated here
    // too.
    ForEachListed(*this, objectsToDeactivate, false, [](eng::SceneObject& o) {
        if (!o.activeSelf()) o.SetActive(true);
    });
}

}  // namespace tomo
