#pragma once
// An eased turn of the camera towards a point: the angle left to turn shrinks from its start
// value to 0 over `time` seconds (the fraction raised to `distortion`), and afterwards the camera
// keeps looking at the aim every frame until the animation ends.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTLookAtTimeRel : public MCTLookAt {
    TOMO_COMPONENT(MCTLookAtTimeRel)

    float time = 0.5f;
    float startAngle = 0;
    eng::Ref<eng::SceneObject> target;
    eng::Vector3 endTargetPos;
    float distortion = 1;
    bool interruptable = false;
    eng::Ref<eng::Transform> centre;
    eng::Ref<MCam> cam;
    bool snapping = false;

    int Priority() override { return 10; }
    void LookAt(eng::SceneObject* target, MCam* cam) override;
    void LookAt(eng::Vector3 target, MCam* cam) override;
    void Tick(float t);

private:
    eng::Vector3 Aim() const;
};

}  // namespace tomo
