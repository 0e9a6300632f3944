#pragma once
// A linear turn of the camera towards a point or a transform over `time` seconds.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTLookAtTimeLin : public MCTLookAt {
    TOMO_COMPONENT(MCTLookAtTimeLin)

    float time = 0.5f;
    eng::Vector3 startPoint;
    eng::Ref<eng::Transform> endTarget;
    eng::Vector3 endTargetPos;
    eng::Ref<MCam> cam;

    int Priority() override { return 10; }
    void LookAt(eng::SceneObject* target, MCam* cam) override;
    void LookAt(eng::Vector3 target, MCam* cam) override;
    void Tick(float t);
};

}  // namespace tomo
