#pragma once
// Keeps a camera's picture at a constant aspect ratio: every frame its viewport keeps x, y and
// height and takes the width aspect / screen aspect (above 1 on tall screens; not clamped).
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class KeepCameraConstantAspectRatio : public eng::Behaviour {
    TOMO_COMPONENT(KeepCameraConstantAspectRatio)

    eng::Ref<eng::Camera> myCam;  // default: the camera on the same object
    float aspect = 1;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
