#include "lessons/UniqueLessonManager.h"

#include "engine/core/Instance.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UniqueLessonManager, eng::Behaviour, fields(allRelevantObjects))
TOMO_REGISTER(DefaultUniqueImplementation, UniqueLessonManager, fields(initialStep))

UniqueLessonManager* UniqueLessonManager::Instance() {
    return eng::FindOrCreate<UniqueLessonManager>({.objectName = objectName});
}

}  // namespace tomo
