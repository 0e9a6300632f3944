#pragma once
// Ends the camera's selection at every drag start of `targetButton`.
#include "camera/rig/MCSelfInput.h"

namespace tomo {

class MCSMouseDragUnselect : public MCSelfInput {
    TOMO_COMPONENT(MCSMouseDragUnselect)

    int targetButton = 0;

    void OnDragStart();

protected:
    void Start() override;
};

}  // namespace tomo
