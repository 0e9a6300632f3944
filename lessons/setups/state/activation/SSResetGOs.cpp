/*
 * Cycles the active state of the listed objects, with a warning for an empty entry.
 */
#include "lessons/setups/state/activation/SSResetGOs.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSResetGOs, StepSetupObj, fields(objectsToReset), methods(EnterStep))

void SSResetGOs::EnterStep() {
    ForEachListed(*this, objectsToReset, true, [](eng::SceneObject& o) {
        // An inactive object is skipped, since the two calls below would leave it active.
        if (!o.activeSelf()) return;
        o.SetActive(false);
        o.SetActive(true);
    });
}

}  // namespace tomo
