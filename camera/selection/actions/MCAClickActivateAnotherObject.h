#pragma once
// A short click on this object's collider activates another scene object.
#include "camera/input/ScreenInput.h"
#include "engine/physics/Collider.h"

namespace tomo {

class MCAClickActivateAnotherObject : public eng::Behaviour {
    TOMO_COMPONENT(MCAClickActivateAnotherObject)

    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<eng::SceneObject> targetSceneObject;

    void DoActivateTheOtherObject();
    void GetColliderInChildren();

protected:
    void Start() override;

private:
    int button_ = 0;
};

}  // namespace tomo
