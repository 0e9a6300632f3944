/*
 * Sets up the locker and the drag messages at Awake; later messages only switch the locker on or
 * off.
 */
#include "camera/core/MCALockWhenDragged.h"

#include <algorithm>

#include "camera/core/MCALockCamera.h"
#include "camera/input/DragByCollider.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCALockWhenDragged, eng::Behaviour, fields(locker),
              methods(WasClicked, OnDragStart, MouseUp, DragEnd, SingleClick, OnDragEnd))

void MCALockWhenDragged::Awake() {
    if (!locker) locker = GetComponent<MCALockCamera>();
    if (!locker) locker = gameObject()->AddComponent<MCALockCamera>();
    if (auto* drag = GetComponent<DragByCollider>()) {
        auto& targets = drag->messageTargets;
        eng::SceneObject* self = gameObject();
        // Listed at most once, even when the scene already names this object.
        if (std::none_of(targets.begin(), targets.end(), [self](const auto& t) { return t.get() == self; }))
            targets.emplace_back(self);
    }
    // A locker just added or saved as enabled would otherwise hold the camera without any press.
    SetLocked(false);
}

void MCALockWhenDragged::SetLocked(bool locked) {
    if (MCALockCamera* l = locker.get()) l->SetEnabled(locked);
}

}  // namespace tomo
