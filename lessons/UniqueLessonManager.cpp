#include "lessons/UniqueLessonManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UniqueLessonManager, eng::Behaviour, fields(allRelevantObjects))
TOMO_REGISTER(DefaultUniqueImplementation, UniqueLessonManager, fields(initialStep))

eng::Ref<UniqueLessonManager> UniqueLessonManager::cached;

UniqueLessonManager* UniqueLessonManager::Instance() {
    if (auto* live = cached.get()) return live;
    if (eng::SceneObject* o = eng::SceneObject::FindIncludingInactive(objectName))
        cached = o->GetComponent<UniqueLessonManager>();
    return cached.get();
}

}  // namespace tomo
