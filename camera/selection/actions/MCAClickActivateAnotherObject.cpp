/*
 * Start settles which collider to listen to, using the same search as MCAClickSelectAnotherObject,
 * and registers a short click on it; the click then switches the target object on. Nothing here
 * switches it off again.
 */
#include "camera/selection/actions/MCAClickActivateAnotherObject.h"

#include "camera/selection/actions/MCAClickSelectAnotherObject.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAClickActivateAnotherObject, eng::Behaviour, fields(targetCollider, targetSceneObject),
              methods(DoActivateTheOtherObject, GetColliderInChildren))

void MCAClickActivateAnotherObject::GetColliderInChildren() {
    targetCollider = GetComponentInChildren<eng::Collider>(true);
}

void MCAClickActivateAnotherObject::Start() {
    eng::Collider* collider = MCAClickSelectAnotherObject::FindCollider(*this, targetCollider.get());
    // Without a collider or a target a click could do nothing, so the component removes itself
    // before registering one.
    if (!collider || !targetSceneObject) {
        eng::Log::Warning("Cannot use MCAClickActivateAnotherObject. TargetCollider or TargetObject missing.");
        eng::Destroy(this);
        return;
    }
    ScreenInput::ShortClick(this, [this] { DoActivateTheOtherObject(); }, collider, button_);
}

void MCAClickActivateAnotherObject::DoActivateTheOtherObject() {
    // Fetched at click time, since the target may be gone by then.
    if (eng::SceneObject* other = targetSceneObject.get()) other->SetActive(true);
}

}  // namespace tomo
