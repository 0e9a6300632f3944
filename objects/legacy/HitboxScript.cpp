/*
 * Registers the component and its `sel` field; it adds no behaviour.
 */
#include "objects/legacy/HitboxScript.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

TOMO_REGISTER(HitboxScript, eng::Behaviour, fields(sel))

}  // namespace tomo
