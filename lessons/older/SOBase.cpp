/*
 * Registers the abstract step-object hook with its opening and closing methods.
 */
#include "lessons/older/SOBase.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SOBase, eng::Behaviour, methods(OnStart, OnEnd))

}  // namespace tomo
