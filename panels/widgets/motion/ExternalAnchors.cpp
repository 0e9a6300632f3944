/*
 * Places and sizes a rectangle from the world positions of its anchors. Each pass converts the
 * midpoint of an anchor pair into the parent's space for the position, and the pair's distance
 * into the target's space for the size. An axis that lacks one of its two anchors keeps its size
 * and its local coordinate.
 */
#include "panels/widgets/motion/ExternalAnchors.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ExternalAnchors, eng::Behaviour,
              fields(isZ, targetTransform, leftAnchor, rightAnchor, topAnchor, bottomAnchor, autoUpdate),
              methods(CalculatePosition))

bool ExternalAnchors::Initialize() {
    // Later calls only report whether both references still stand, so the warning and the removal
    // below happen once.
    if (initialized) return parentReference && targetTransform;
    initialized = true;
    if (!targetTransform) targetTransform = dynamic_cast<eng::RectTransform*>(transform());
    eng::RectTransform* target = targetTransform.get();
    if (target) parentReference = target->parentRectTransform();
    if (!parentReference) {
        eng::Log::Warning("ExternalAnchors on " + gameObject()->name + " has no parent rectangle; removed");
        eng::Destroy(this);
        return false;
    }
    return true;
}

void ExternalAnchors::LateUpdate() {
    if (autoUpdate) CalculatePosition();
}

void ExternalAnchors::CalculatePosition() {
    if (!Initialize()) return;
    eng::RectTransform* target = targetTransform.get();
    eng::RectTransform* parent = parentReference.get();
    if (!target || !parent) return;
    const eng::Vector3 targetPos = target->position();
    eng::Vector3 local = parent->InverseTransformPoint(targetPos);
    float z = 0;
    if (isZ) {
        eng::Vector2 c = target->rect().center();
        z = parent->InverseTransformPoint(targetPos + target->TransformPoint({c.x, c.y, 0})).z;
    }
    if (leftAnchor && rightAnchor) {
        const eng::Vector3 l = leftAnchor->position(), r = rightAnchor->position();
        local.x = parent->InverseTransformPoint((l + r) * 0.5f).x;
        // Adding the target's position turns the anchor difference into a point whose local x is
        // the distance in the target's own units: anchors 600 apart with a world scale of 2 give a
        // width of 300.
        target->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                          target->InverseTransformPoint(r - l + targetPos).x);
    }
    if (topAnchor && bottomAnchor) {
        const eng::Vector3 t = topAnchor->position(), b = bottomAnchor->position();
        local.y = parent->InverseTransformPoint((t + b) * 0.5f).y;
        target->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                          target->InverseTransformPoint(t - b + targetPos).y);
    }
    // The depth is 0 in the parent's space unless `isZ` is set.
    target->SetPosition(parent->TransformPoint({local.x, local.y, z}));
}

}  // namespace tomo
