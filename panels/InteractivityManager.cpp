#include "panels/InteractivityManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(InteractivityManager, eng::Behaviour)

eng::Ref<InteractivityManager> InteractivityManager::cached;

InteractivityManager& InteractivityManager::Instance() {
    if (auto* live = cached.get()) return *live;
    auto* found = eng::SceneObject::FindObjectOfType<InteractivityManager>(true);
    if (!found) {
        auto* o = eng::SceneObject::Create(objectName, eng::SceneObject::Find("Managers"));
        found = o->AddComponent<InteractivityManager>();
    }
    cached = found;
    return *found;
}

}  // namespace tomo
