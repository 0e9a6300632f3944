#pragma once
// While its object is selected, holds the camera at an anchor looking at the object, for
// `totalTime` seconds (or, at 0, one time unit of an endless animation) or until camera input
// when interruptable; at the end the selection ends silently when `unselectOnEnd`.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTLookThrough : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTLookThrough)

    eng::Ref<eng::Transform> anchorTarget;
    float totalTime = 0;
    eng::Ref<MCam> cam;
    bool unselectOnEnd = true;
    bool interruptable = false;

    int Priority() override { return 3; }
    void Selected(MCam* cam) override;
    void Tick(float t);
};

}  // namespace tomo
