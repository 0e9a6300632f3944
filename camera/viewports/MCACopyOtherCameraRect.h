#pragma once
// Every frame the camera on this object takes the viewport of a guide camera.
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class MCACopyOtherCameraRect : public eng::Behaviour {
    TOMO_COMPONENT(MCACopyOtherCameraRect)

    eng::Ref<eng::Camera> guide;

protected:
    void Update() override;
};

}  // namespace tomo
