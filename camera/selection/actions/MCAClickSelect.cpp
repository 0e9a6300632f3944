/*
 * Start binds a short click on the given collider, or else the object's own, to DoSelect, and
 * removes the component when there is neither. DoSelect can also be called directly, as
 * MCAClickSelectAnotherObject does, and the same double-click filter then applies.
 */
#include "camera/selection/actions/MCAClickSelect.h"

#include "camera/core/MCam.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAClickSelect, eng::Behaviour,
              fields(targetCam, targetCollider, center, lookAt, button, parentSelectable),
              methods(DoSelect, GetColliderInChildren))

void MCAClickSelect::Start() {
    eng::Collider* collider = targetCollider.get();
    if (!collider) collider = GetComponent<eng::Collider>();
    if (!collider) {
        eng::Destroy(this);
        return;
    }
    ScreenInput::ShortClick(this, [this] { DoSelect(); }, collider, button);
}

void MCAClickSelect::DoSelect() {
    MCam* cam = MCam::GetInstance(targetCam);
    if (!cam) return;
    float now = eng::Time::time();
    // Only a click that follows an accepted one counts as its double; the first always selects.
    if (clickedBefore_ && now - lastClickTime_ < doubleClickTime_) return;
    // Ignored clicks do not move the time: after one accepted at 10.0, a click at 10.3 is dropped
    // but one at 10.6 is accepted.
    clickedBefore_ = true;
    lastClickTime_ = now;
    // Stepping up to the parent returns early, so `lookAt` has no effect on it.
    if (parentSelectable && cam->targetObject.get() == gameObject()) {
        cam->Select(parentSelectable.get(), 100);
        return;
    }
    cam->Select(gameObject(), 100);
    if (lookAt) cam->LookAt(center ? center->gameObject() : gameObject(), true);
}

void MCAClickSelect::GetColliderInChildren() { targetCollider = GetComponentInChildren<eng::Collider>(true); }

}  // namespace tomo
