#pragma once
// Receivers of a dragged panel's "OnDragStart" and "OnDragEnd": one turns a button off during the
// drag, the other shows list B of its switch during the drag and list A otherwise.
#include "engine/core/Engine.h"
#include "engine/ui/controls/Selectable.h"
#include "objects/switches/ObjectSwitch.h"

namespace tomo {

class OnDragDeactivateButton : public eng::Behaviour {
    TOMO_COMPONENT(OnDragDeactivateButton)

    eng::Ref<eng::Button> targetButton;

    void OnDragStart();
    void OnDragEnd();
};

class OnDragObjectSwitch : public ObjectSwitch {
    TOMO_COMPONENT(OnDragObjectSwitch)

    void OnDragStart();
    void OnDragEnd();
};

}  // namespace tomo
