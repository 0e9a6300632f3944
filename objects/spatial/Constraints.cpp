/*
 * LateUpdate passes a copy of the position through the sphere and then the boxes, and writes it
 * back once if it changed.
 */
#include "objects/spatial/Constraints.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(KeepWithinBounds, eng::Behaviour, fields(bounds, useBoundsOnly, centre, maxDist))
TOMO_REGISTER(KeepWithinDistance, eng::Behaviour, fields(origin, target))

void KeepWithinBounds::LateUpdate() {
    eng::Transform* self = transform();
    eng::Vector3 p = self->position();
    if (const eng::Transform* c = centre.get()) {
        const eng::Vector3 fromCentre = p - c->position();
        // With maxDist 10, a point 14 away along x is drawn back to 10 on the same line.
        if (fromCentre.magnitude() > maxDist) p = c->position() + fromCentre.normalized() * maxDist;
    }
    if (useBoundsOnly) {
        // The boxes act one after another, so with separate boxes the last one decides, and the
        // result may lie outside the sphere again.
        for (const auto& ref : bounds) {
            const eng::Collider* collider = ref.get();
            if (!collider) continue;
            const eng::Bounds box = collider->bounds();
            if (!box.Contains(p)) p = box.ClosestPoint(p);
        }
    }
    if (!(p == self->position())) self->SetPosition(p);
}

void KeepWithinDistance::Start() {
    if (!target) target = transform();
    if (!origin) eng::Destroy(this);
}

}  // namespace tomo
