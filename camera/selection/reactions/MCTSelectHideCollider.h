#pragma once
// Switches colliders off while its object is selected, so that clicks pass through to what lies
// behind. The list is `colliders` with `colliderToHide` added; when both are empty, every
// collider of the object and its children (inactive ones included) at the first use.
#include <vector>

#include "camera/core/MCTargetBehaviour.h"
#include "engine/physics/Collider.h"

namespace tomo {

class MCTSelectHideCollider : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSelectHideCollider)

    eng::Ref<eng::Collider> colliderToHide;
    std::vector<eng::Ref<eng::Collider>> colliders;

    int Priority() override { return 0; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

protected:
    void Start() override { Collect(); }

private:
    // Once: a selection may come before Start.
    void Collect();
    void SetAll(bool enabled);

    bool collected_ = false;
};

}  // namespace tomo
