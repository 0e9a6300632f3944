/*
 * Selecting this object passes it to the view-mode set-up as the item to mark; without one nothing
 * happens.
 */
#include "camera/selection/reactions/MCTViewModeCallback.h"

#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/view/SSViewMode.h"

namespace tomo {

TOMO_REGISTER(MCTViewModeCallback, MCTargetBehaviour, fields(targetViewMode))

void MCTViewModeCallback::Selected(MCam*) {
    if (SSViewMode* vm = targetViewMode.get()) vm->SetItem(gameObject());
}

}  // namespace tomo
