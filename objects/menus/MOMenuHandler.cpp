#include "objects/menus/MOMenuHandler.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOMenuHandler, eng::Behaviour, methods(CloseMenus))

}  // namespace tomo
