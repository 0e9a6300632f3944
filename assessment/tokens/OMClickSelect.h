#pragma once
// Taps and drag ends on a world token or a slot in the scene.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace tomo {

class OMUIGroup;
class OMSlot;
class OMWorldToken;

class OMClickSelect : public eng::Behaviour {
    TOMO_COMPONENT(OMClickSelect)

    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<OMWorldToken> token;
    eng::Ref<OMSlot> slot;
    eng::Ref<OMUIGroup> group;

    void DoSelect();
    // The end of a drag that started on the collider: the slots under the pointer.
    void ReleaseDrag();
    void ReleaseDragOver(const std::vector<eng::RaycastHit>& hits);

protected:
    void Start() override;

private:
    // Takes the collider, world token and slot of its own object where none is set.
    void Complete();
};

// The slots carried by the hit objects, nearest first (each once).
std::vector<OMSlot*> SlotsUnder(const std::vector<eng::RaycastHit>& hits);

}  // namespace tomo
