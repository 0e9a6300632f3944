#pragma once
// Drag to move: each drag event of `targetButton` moves the camera by the pointer movement,
// taken in camera space.
#include "camera/rig/MCSelfInput.h"

namespace tomo {

class MCSMouseDragMove : public MCSelfInput {
    TOMO_COMPONENT(MCSMouseDragMove)

    int targetButton = 0;

    void OnDrag();

protected:
    void Start() override;
};

}  // namespace tomo
