#pragma once
// The wheel (or a pinch) moves the zoom slider by wheel / `zoomBarSize`, which drives the camera
// through the zoom link; with no bar size it dollies the camera along its view.
#include "camera/rig/MCSelfInput.h"

namespace tomo {

class MCSMouseWheelMove : public MCSelfInput {
    TOMO_COMPONENT(MCSMouseWheelMove)

    bool invertAxis = false;
    float zoomBarSize = 10;

    void OnWheel();

protected:
    void Start() override;
};

}  // namespace tomo
