/*
 * Registers the lesson hook and its default implementation with the fields listed for each, and
 * looks up the hook by its fixed object name.
 */
#include "lessons/UniqueLessonManager.h"

#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

TOMO_REGISTER(UniqueLessonManager, eng::Behaviour, fields(stepsSetup, allRelevantObjects, defaultSelect))
TOMO_REGISTER(DefaultUniqueImplementation, UniqueLessonManager, fields(initialStep))

UniqueLessonManager* UniqueLessonManager::Instance() {
    return eng::FindOrCreate<UniqueLessonManager>({.objectName = objectName});
}

}  // namespace tomo
