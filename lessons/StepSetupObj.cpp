#include "lessons/StepSetupObj.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(StepSetupObj, eng::Behaviour)

}  // namespace tomo
