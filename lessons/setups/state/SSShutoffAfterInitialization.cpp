/*
 * Deactivates the listed objects on entry through ForEachListed, which logs a warning for an empty
 * entry and carries on.
 */
#include "lessons/setups/state/SSShutoffAfterInitialization.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSShutoffAfterInitialization, StepSetupObj, fields(objectsToDeactivate), methods(EnterStep))

void SSShutoffAfterInitialization::EnterStep() {
    ForEachListed(*this, objectsToDeactivate, true, [](eng::SceneObject& o) { o.SetActive(false); });
}

}  // namespace tomo
