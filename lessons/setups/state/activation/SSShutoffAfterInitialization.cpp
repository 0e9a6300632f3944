/*
 * Switches the listed objects off on entry; an empty entry is logged on every entry, as no
 * warn-once guard is used.
 */
#include "lessons/setups/state/activation/SSShutoffAfterInitialization.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSShutoffAfterInitialization, StepSetupObj, fields(objectsToDeactivate), methods(EnterStep))

void SSShutoffAfterInitialization::EnterStep() {
    ForEachListed(*this, objectsToDeactivate, true, [](eng::SceneObject& o) { o.SetActive(false); });
}

}  // namespace tomo
