#pragma once
// The side panel's handle: a drag resizes the panel (the cameras stand still meanwhile) and a
// click opens or closes it. When the handle is also a tab toggle, a click on a tab that was off
// only switches tabs.
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Toggle;
}

namespace tomo {

class ContentMenuDragger : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IDragHandler,
                           public eng::IPointerUpHandler, public eng::IPointerClickHandler {
    TOMO_COMPONENT(ContentMenuDragger)

    bool dragged = false;
    // The handle's position minus the pointer's along the drag axis.
    float delta = 0;
    eng::Ref<eng::Toggle> myToggle;
    bool wasOnWhenPressed = false;

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData&) override {}
    void OnPointerClick(eng::PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace tomo
