/*
 * Registers the type under MOMenu; its behaviour is inline in the class.
 */
#include "objects/menus/MOMenuSingleButton.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOMenuSingleButton, MOMenu)

}  // namespace tomo
