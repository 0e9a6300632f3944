/*
 * Registers HiddenObj as a plain record with its two fields.
 */
#include "objects/animation/HiddenObj.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(HiddenObj, void, fields(obj, animationPart))

}  // namespace tomo
