#pragma once
// A short click on this object's collider runs another object's click selection.
#include "camera/selection/actions/MCAClickSelect.h"

namespace tomo {

class MCTGDefault;

class MCAClickSelectAnotherObject : public eng::Behaviour {
    TOMO_COMPONENT(MCAClickSelectAnotherObject)

    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<MCTGDefault> objectMCTGDefault;
    eng::Ref<MCAClickSelect> objectMCAClickSelect;

    void DoSelectTheOtherObject();
    void GetColliderInChildren();

    // The collider to click: the given one, else the object's own, else the first in its children.
    static eng::Collider* FindCollider(eng::Behaviour& self, eng::Collider* given);

protected:
    void Start() override;

private:
    int button_ = 0;
};

}  // namespace tomo
