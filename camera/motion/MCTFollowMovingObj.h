#pragma once
// Moves the camera along with its object while the object is selected.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTFollowMovingObj : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTFollowMovingObj)

    eng::Ref<eng::Transform> camTransform;
    eng::Ref<eng::Transform> myTransform;
    eng::Vector3 currPos;
    bool interruptable = false;

    int Priority() override { return 1; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;
    void Tick(float t);
};

}  // namespace tomo
