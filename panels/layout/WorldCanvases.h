#pragma once
// Canvases tied to the 3D scene: one sized over the object it lies on, an interface element pinned
// to the screen point of a 3D object, and a canvas drawn through the main camera.
#include "engine/core/Engine.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class CanvasOnObject : public eng::Behaviour {
    TOMO_COMPONENT(CanvasOnObject)

    eng::Ref<eng::Transform> targetTransform;
    eng::Ref<eng::RectTransform> targetCanvas;
    float resolution = 100;
    bool constantUpdate = false;
    float lastResolution = 0;
    eng::Vector3 lastPosition;
    eng::Vector3 lastSize;

    // Sizes the canvas over the target; does nothing when nothing changed since the last time.
    void Fit();

protected:
    void Start() override;
    void LateUpdate() override { Fit(); }

private:
    bool fitted_ = false;
};

class AnchorWorldScreen : public eng::Behaviour {
    TOMO_COMPONENT(AnchorWorldScreen)

    eng::Ref<eng::Transform> targetAnchor;
    eng::Ref<eng::RectTransform> targetUI;
    eng::Ref<eng::Camera> targetCamera;

protected:
    void Start() override;
    void LateUpdate() override;
};

class CanvasMainCamera : public eng::Behaviour {
    TOMO_COMPONENT(CanvasMainCamera)

    eng::Ref<eng::Canvas> targetCanvas;

protected:
    void Start() override;
};

}  // namespace tomo
