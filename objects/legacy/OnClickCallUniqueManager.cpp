/*
 * Passes clicks on to the lesson hook, which Start looks up once and keeps.
 */
#include "objects/legacy/OnClickCallUniqueManager.h"

#include "camera/input/DragByCollider.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/UniqueLessonManager.h"

namespace tomo {

TOMO_REGISTER(OnClickCallUniqueManager, eng::Behaviour, fields(uniqueActionParameter), methods(SingleClick))

void OnClickCallUniqueManager::Start() {
    // A DragByCollider already on the object is kept, so its settings stay and no second one is
    // added.
    if (!GetComponent<DragByCollider>()) gameObject()->AddComponent<DragByCollider>();
    manager = UniqueLessonManager::Instance();
}

void OnClickCallUniqueManager::SingleClick() {
    if (UniqueLessonManager* hook = manager.get()) hook->ExecuteUniqueAction(uniqueActionParameter);
}

}  // namespace tomo
