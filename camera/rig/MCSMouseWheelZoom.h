#pragma once
// The wheel changes the camera's field of view; it does not end running camera animations.
#include "camera/rig/MCSelfInput.h"

namespace tomo {

class MCSMouseWheelZoom : public MCSelfInput {
    TOMO_COMPONENT(MCSMouseWheelZoom)

    bool invertAxis = false;

    void OnWheel();

protected:
    void Start() override;
};

}  // namespace tomo
