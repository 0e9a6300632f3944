/*
 * Destroys the object it sits on when Run is called.
 */
#include "objects/messages/SelfDestroy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SelfDestroy, eng::Behaviour, methods(Run))

void SelfDestroy::Run() { eng::Destroy(gameObject()); }

}  // namespace tomo
