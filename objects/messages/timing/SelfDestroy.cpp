/*
 * Destroys the whole scene object, not just this component, when Run is called.
 */
#include "objects/messages/timing/SelfDestroy.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SelfDestroy, eng::Behaviour, methods(Run))

void SelfDestroy::Run() { eng::Destroy(gameObject()); }

}  // namespace tomo
