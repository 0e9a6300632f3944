/*
 * Registers the submenu holder's base type and lists CloseMenus among its methods.
 */
#include "objects/menus/MOMenuHandler.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOMenuHandler, eng::Behaviour, methods(CloseMenus))

}  // namespace tomo
