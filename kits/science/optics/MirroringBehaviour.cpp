/*
 * Copies this object's position, with x negated, to toMirror and then runs the inherited indicator
 * logic. Update and drag steps share UpdateMirror, so both give the same result.
 */
#include "kits/science/optics/MirroringBehaviour.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MirroringBehaviour, LabObjectBehavior, fields(isLocal, toMirror, keepHeight, autoUpdate),
              methods(UpdateMirror, WasDragged))

void MirroringBehaviour::Start() { self_ = transform(); }

void MirroringBehaviour::Update() {
    if (autoUpdate) UpdateMirror();
}

void MirroringBehaviour::UpdateMirror() {
    // A drag step may call this before Start has set self_.
    if (!self_) self_ = transform();
    if (toMirror) {
        eng::Transform* target = toMirror->transform();
        if (isLocal) {
            const eng::Vector3 p = self_->localPosition();
            // From (2, 1, 3) the target goes to (-2, 1, 3); with keepHeight, a target at height 5
            // goes to (-2, 5, 3).
            target->SetLocalPosition({-p.x, keepHeight ? target->localPosition().y : p.y, p.z});
        } else {
            const eng::Vector3 p = self_->position();
            target->SetPosition({-p.x, p.y, p.z});
        }
    }
    IndicatorTips();
}

}  // namespace tomo
