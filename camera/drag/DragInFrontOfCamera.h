#pragma once
// Lifts its object in front of the camera while it is pressed and dragged: it follows the
// pointer at `cameraDistance` from the camera, shrunk to keep its apparent size and optionally
// on another layer, with every camera controller held still. At the release of every press,
// a tap without a drag included, it gets its scale, place and layer back.
#include "camera/input/ScreenInput.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class DragInFrontOfCamera : public eng::Behaviour {
    TOMO_COMPONENT(DragInFrontOfCamera)

    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<eng::Camera> targetCamera;
    float cameraDistance = 2;
    bool resize = true;
    int changeLayer = 0;  // v in 1..31: layer v - 1 while carried

    // Kept.
    eng::Vector3 startPos;
    float toResize = 1;
    int oldLayer = 0;

    void DragStart();
    void Drag();
    void DragEnd();
    bool carried() const { return carried_; }
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool ChangesLayer() const { return changeLayer > 0 && changeLayer < 32; }

    bool carried_ = false;
};

}  // namespace tomo
