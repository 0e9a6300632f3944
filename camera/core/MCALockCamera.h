#pragma once
// Holds a camera still while enabled: every frame it locks `targetCam` (every camera controller
// when none) for that frame and the next, so the lock runs out two frames after it is disabled.
// Components that need the camera still own one and enable it only while needed.
#include "engine/core/objects/Component.h"

namespace tomo {

class MCam;

class MCALockCamera : public eng::Behaviour {
    TOMO_COMPONENT(MCALockCamera)

    eng::Ref<MCam> targetCam;

    // This frame's lock.
    void Lock();

protected:
    void Update() override { Lock(); }
};

}  // namespace tomo
