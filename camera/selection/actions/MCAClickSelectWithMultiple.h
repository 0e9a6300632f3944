#pragma once
// A short click on any of several colliders selects this object on the camera.
#include <string>
#include <vector>

#include "camera/input/ScreenInput.h"
#include "engine/physics/Collider.h"

namespace tomo {

class MCAClickSelectWithMultiple : public eng::Behaviour {
    TOMO_COMPONENT(MCAClickSelectWithMultiple)

    std::string targetCam;
    std::vector<eng::Ref<eng::Collider>> targetColliders;
    eng::Ref<eng::Transform> center;
    bool lookAt = false;
    int button = 0;

    void DoSelect();
    // Authoring: every collider of the object and its children.
    void GetColliderInChildren();

protected:
    void Start() override;
};

}  // namespace tomo
