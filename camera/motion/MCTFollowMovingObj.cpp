/*
 * Shifts the camera by whatever its object has moved since the previous tick. Selected registers
 * Tick and Unselected removes it.
 */
#include "camera/motion/MCTFollowMovingObj.h"

#include "camera/core/MCam.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTFollowMovingObj, MCTargetBehaviour, fields(camTransform, myTransform, interruptable))

void MCTFollowMovingObj::Selected(MCam* cam) {
    if (!cam) return;
    if (!myTransform) myTransform = transform();
    camTransform = cam->camTransform();
    cam->RegisterIterator(MakeTicker(this, "Tick", [this](float t) { Tick(t); }), -1, 0, interruptable);
    // Without this starting point the first Tick would also add movement from before the
    // selection.
    currPos = myTransform->position();
}

void MCTFollowMovingObj::Unselected(MCam* cam) {
    if (cam) cam->RemoveIterator(MakeTicker(this, "Tick", nullptr), false);
}

void MCTFollowMovingObj::Tick(float) {
    eng::Transform* mine = myTransform.get();
    eng::Transform* camT = camTransform.get();
    if (!mine || !camT) return;
    eng::Vector3 now = mine->position();
    // Adding the difference, not the position itself, preserves the offset between camera and
    // object that other behaviours may have changed.
    camT->SetPosition(camT->position() + (now - currPos));
    currPos = now;
}

}  // namespace tomo
