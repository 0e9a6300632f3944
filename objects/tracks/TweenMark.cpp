/*
 * Registers the three fields of TweenMark, with void in place of a base type.
 */
#include "objects/tracks/TweenMark.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(TweenMark, void, fields(targetAnimation, startTime, endTime))

}  // namespace tomo
