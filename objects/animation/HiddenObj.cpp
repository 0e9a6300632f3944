#include "objects/animation/HiddenObj.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(HiddenObj, void, fields(obj, animationPart))

}  // namespace tomo
