/*
 * Registers HitboxScript as an engine behaviour with one field, `sel`.
 */
#include "objects/HitboxScript.h"

#include "engine/core/TypeBuilder.h"
#include "objects/SelectableObject.h"

namespace tomo {

TOMO_REGISTER(HitboxScript, eng::Behaviour, fields(sel))

}  // namespace tomo
