/*
 * Registers one short click per collider, all leading to the same DoSelect, which selects the
 * object and may turn the camera to `center` or to the object itself. Unlike MCAClickSelect it has
 * no double-click filter and no parent step.
 */
#include "camera/selection/actions/MCAClickSelectWithMultiple.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAClickSelectWithMultiple, eng::Behaviour, fields(targetCam, targetColliders, center, lookAt, button),
              methods(DoSelect, GetColliderInChildren))

void MCAClickSelectWithMultiple::GetColliderInChildren() {
    // Emptied first, so that running it again does not list a collider twice.
    targetColliders.clear();
    for (eng::Collider* c : GetComponentsInChildren<eng::Collider>(true)) targetColliders.emplace_back(c);
}

void MCAClickSelectWithMultiple::Start() {
    // A list filled in beforehand is kept as it is.
    if (targetColliders.empty()) GetColliderInChildren();
    for (const auto& ref : targetColliders) {
        eng::Collider* collider = ref.get();
        if (!collider) continue;
        ScreenInput::ShortClick(this, [this] { DoSelect(); }, collider, button);
    }
}

void MCAClickSelectWithMultiple::DoSelect() {
    MCam* cam = MCam::GetInstance(targetCam);
    if (!cam) return;
    cam->Select(gameObject(), 100);
    if (lookAt) cam->LookAt(center ? center->gameObject() : gameObject(), true);
}

}  // namespace tomo
