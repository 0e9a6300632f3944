/*
 * Forwards a click on one object to the MCAClickSelect of another, so that action's camera,
 * double-click filter and parent step apply. Start resolves both ends, the action and the
 * collider, and registers the click only when it has them. FindCollider is static because
 * MCAClickActivateAnotherObject uses the same search.
 */
#include "camera/selection/actions/MCAClickSelectAnotherObject.h"

#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAClickSelectAnotherObject, eng::Behaviour,
              fields(targetCollider, objectMCTGDefault, objectMCAClickSelect),
              methods(DoSelectTheOtherObject, GetColliderInChildren))

eng::Collider* MCAClickSelectAnotherObject::FindCollider(eng::Behaviour& self, eng::Collider* given) {
    if (given) return given;
    if (auto* own = self.GetComponent<eng::Collider>()) return own;
    return self.GetComponentInChildren<eng::Collider>(true);
}

void MCAClickSelectAnotherObject::GetColliderInChildren() {
    targetCollider = GetComponentInChildren<eng::Collider>(true);
}

void MCAClickSelectAnotherObject::Start() {
    // An action set directly wins. Otherwise it is looked up beside the MCTGDefault, whose Setup
    // adds one when it finds a collider; a lookup before that may find nothing.
    if (!objectMCAClickSelect)
        if (MCTGDefault* other = objectMCTGDefault.get())
            objectMCAClickSelect = other->GetComponent<MCAClickSelect>();
    eng::Collider* collider = FindCollider(*this, targetCollider.get());
    if (!collider || !objectMCAClickSelect) {
        eng::Log::Warning("Cannot use MCAClickSelectAnotherObject. TargetCollider or TargetObject missing.");
        eng::Destroy(this);
        return;
    }
    ScreenInput::ShortClick(this, [this] { DoSelectTheOtherObject(); }, collider, button_);
}

void MCAClickSelectAnotherObject::DoSelectTheOtherObject() {
    if (MCAClickSelect* other = objectMCAClickSelect.get()) other->DoSelect();
}

}  // namespace tomo
