#include "lessons/setups/state/activation/SSActivateGOs.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSActivateGOs, StepSetupObj, fields(objectsToActivate, deactivate), methods(EnterStep, ExitStep))

void SSActivateGOs::EnterStep() {
    bool entered = !deactivate;
    ForEachListed(*this, objectsToActivate, true, [entered](eng::SceneObject& o) {
        if (o.activeSelf() != entered) o.SetActive(entered);
    });
}

void SSActivateGOs::ExitStep() {
    bool entered = !deactivate;
    // Only objects still in the entered state change, so a second leaving changes nothing.
    ForEachListed(*this, objectsToActivate, false, [entered](eng::SceneObject& o) {
        if (o.activeSelf() == entered) o.SetActive(!entered);
    });
}

}  // namespace tomo
