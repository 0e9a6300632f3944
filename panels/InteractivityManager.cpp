/*
 * Hands out the scene's InteractivityManager and, when the lookup gives null, makes one under
 * "Managers" and passes it to RememberInstance before returning it.
 */
#include "panels/InteractivityManager.h"

#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(InteractivityManager, eng::Behaviour)

InteractivityManager& InteractivityManager::Instance() {
    if (auto* found = eng::FindOrCreate<InteractivityManager>({})) return *found;
    auto* o = eng::SceneObject::Create(objectName, eng::SceneObject::Find("Managers"));
    auto* made = o->AddComponent<InteractivityManager>();
    eng::RememberInstance(made);
    return *made;
}

}  // namespace tomo
