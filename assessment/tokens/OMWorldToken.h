#pragma once
// A token's 3D counterpart: the object that moves onto a slot.
#include "engine/core/Engine.h"

namespace tomo {

class OMUIToken;

class OMWorldToken : public eng::Behaviour {
    TOMO_COMPONENT(OMWorldToken)

    eng::Ref<eng::SceneObject> tokenObj;
    eng::Ref<OMUIToken> uiToken;
    eng::Ref<eng::SceneObject> highlight;

    void Highlight();
    void UnHighlight();

protected:
    void Awake() override;
};

}  // namespace tomo
