#pragma once
// A short click on the collider selects this object on the camera (or, when it is already the
// camera's target, its `parentSelectable`). Clicks that follow an accepted one within
// `doubleClickTime` are ignored.
#include <string>

#include "camera/input/ScreenInput.h"
#include "engine/physics/Collider.h"

namespace tomo {

class MCAClickSelect : public eng::Behaviour {
    TOMO_COMPONENT(MCAClickSelect)

    std::string targetCam;
    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<eng::Transform> center;
    bool lookAt = false;
    int button = 0;
    eng::Ref<eng::SceneObject> parentSelectable;

    void DoSelect();
    // Authoring: the first collider of the object or its children.
    void GetColliderInChildren();
    float lastClickTime() const { return lastClickTime_; }

protected:
    void Start() override;

private:
    float doubleClickTime_ = 0.5f;
    float lastClickTime_ = 0;
    bool clickedBefore_ = false;
};

}  // namespace tomo
