#include "objects/animation/AnimatorControl.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnimatorControl, eng::Behaviour)

}  // namespace tomo
