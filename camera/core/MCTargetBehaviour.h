#pragma once
// Behaviours a selectable object carries to tell the camera controller what to do while it is
// the controller's target. The controller calls Selected/Unselected on every one of them and
// hands moves, rotations and look-ats to the first MCTMove, MCTRotate and MCTLookAt, in
// ascending priority.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

class MCam;

class MCTargetBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(MCTargetBehaviour)

    // Lower is served first.
    virtual int Priority() { return 5; }
    virtual void Selected(MCam* cam) { (void)cam; }
    virtual void Unselected(MCam* cam) { (void)cam; }
};

class MCTMove : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTMove)

    virtual void MoveTo(eng::Vector3 position, MCam* cam) = 0;
    virtual void MoveTo(eng::Transform* moveTarget, MCam* cam);
    virtual void MoveBy(eng::Vector3 delta, MCam* cam) = 0;
    // One step of a timed move; moveTime is the time fraction.
    virtual void MoveStep(eng::Vector3 startPoint, eng::Vector3 endPoint, MCam* cam, float moveTime) = 0;
};

class MCTRotate : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTRotate)

    // x and y are the input's horizontal and vertical amounts, z is 0.
    virtual void RotateBy(eng::Vector3 delta, MCam* cam) = 0;
};

class MCTLookAt : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTLookAt)

    virtual void LookAt(eng::SceneObject* target, MCam* cam) = 0;
    virtual void LookAt(eng::Vector3 target, MCam* cam) = 0;
};

}  // namespace tomo
