/*
 * Registers the part name and frame span as TweenMark's fields.
 */
#include "objects/tracks/tween/TweenMark.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(TweenMark, void, fields(targetAnimation, startTime, endTime))

}  // namespace tomo
