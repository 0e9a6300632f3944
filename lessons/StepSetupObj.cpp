/*
 * Registers the set-up base class with the engine as a behaviour.
 */
#include "lessons/StepSetupObj.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(StepSetupObj, eng::Behaviour)

}  // namespace tomo
