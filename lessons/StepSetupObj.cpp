#include "lessons/StepSetupObj.h"

namespace tomo {

TOMO_REGISTER(StepSetupObj, eng::Behaviour)

}  // namespace tomo
