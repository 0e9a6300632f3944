#pragma once
// Drag to rotate: each drag event of `targetButton` rotates the camera by the pointer movement.
// The first drag event after a pause of about three frames is swallowed.
#include "camera/rig/MCSelfInput.h"

namespace tomo {

class MCSMouseDragRotate : public MCSelfInput {
    TOMO_COMPONENT(MCSMouseDragRotate)

    int targetButton = 0;
    bool invertX = false;
    bool invertY = true;
    bool ignoreStatic = true;
    int timeout = 0;

    void OnDrag();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
