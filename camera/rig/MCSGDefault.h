#pragma once
// The default camera rig on the scene's main camera: on creation it gives the camera its
// controller and the input behaviours (drag to rotate, wheel or pinch through the zoom slider,
// optionally drag to move or to unselect) and the zoom link, and makes the camera the gesture
// layer's default.
#include "annotation/PObjectReference.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class MCSGDefault : public eng::Behaviour {
    TOMO_COMPONENT(MCSGDefault)

    // Negative scales switch the input off.
    float moveScale = -1;
    float rotateScale = 1;
    float zoomScale = 1;
    int targetButton1 = 0;
    int targetButton2 = 1;
    bool allowUnselect = false;
    eng::Ref<PObjectReference> reference;
    eng::Ref<eng::Camera> myBackgroundCam;
    eng::Ref<eng::Camera> myCamera;

    bool CanRotate() const { return rotateScale >= 0; }
    bool CanZoom() const { return zoomScale >= 0; }
    bool CanMove() const { return moveScale >= 0; }
    eng::Camera* GetBackgroundCamera() const { return myBackgroundCam.get(); }
    void RevertCameraToOriginalForScreenGrab();
    void SetCameraBackAfterScreenGrab();

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildBackgroundCamera();
};

}  // namespace tomo
