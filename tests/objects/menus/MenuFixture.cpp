/*
 * Registers the header's MenuProbe as a component type derived from MOMenuBehaviour.
 */
#include "tests/objects/menus/MenuFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

TOMO_REGISTER(MenuProbe, MOMenuBehaviour)

}  // namespace tomo::test
