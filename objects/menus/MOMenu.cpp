/*
 * Registers the submenu base type and lists ToggleButtonsShowing among its methods.
 */
#include "objects/menus/MOMenu.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOMenu, eng::Behaviour, methods(ToggleButtonsShowing))

}  // namespace tomo
