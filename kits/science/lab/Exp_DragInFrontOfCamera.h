#pragma once
// Drags its object on the plane through its current position that faces the camera: the plane
// is rebuilt at every press from the camera's forward direction.
#include "camera/drag/DragObjectAlongPlane.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class Exp_DragInFrontOfCamera : public DragObjectAlongPlane {
    TOMO_COMPONENT(Exp_DragInFrontOfCamera)

    eng::Ref<eng::Camera> targetCamera;  // empty: the main camera

    void CheckPlane() override;

protected:
    void Start() override;
};

}  // namespace tomo
