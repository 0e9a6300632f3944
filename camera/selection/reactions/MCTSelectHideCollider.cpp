/*
 * Selecting disables the collected colliders and unselecting enables them, whatever state each had
 * before. Both go through Collect, which settles the list once and then leaves it alone, so
 * colliders added to the object later are not picked up.
 */
#include "camera/selection/reactions/MCTSelectHideCollider.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTSelectHideCollider, MCTargetBehaviour, fields(colliderToHide, colliders))

void MCTSelectHideCollider::Collect() {
    if (collected_) return;
    collected_ = true;
    if (eng::Collider* c = colliderToHide.get())
        if (std::none_of(colliders.begin(), colliders.end(), [c](const auto& r) { return r.get() == c; }))
            colliders.emplace_back(c);
    // A single `colliderToHide` is enough to skip the search through the children.
    if (!colliders.empty()) return;
    for (eng::Collider* c : GetComponentsInChildren<eng::Collider>(true)) colliders.emplace_back(c);
}

void MCTSelectHideCollider::SetAll(bool enabled) {
    Collect();
    for (const auto& ref : colliders)
        if (eng::Collider* c = ref.get()) c->SetEnabled(enabled);
}

void MCTSelectHideCollider::Selected(MCam*) { SetAll(false); }

void MCTSelectHideCollider::Unselected(MCam*) { SetAll(true); }

}  // namespace tomo
