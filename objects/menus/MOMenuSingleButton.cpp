#include "objects/menus/MOMenuSingleButton.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOMenuSingleButton, MOMenu)

}  // namespace tomo
