#pragma once
// Relays drags on the side panel's text as engine messages to the step content manager's object:
// "DragSections" with the horizontal movement when it is the larger, else "ScrollIndex" with the
// vertical movement (no receiver required).
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace tomo {

class MainHtmlDragger : public eng::Behaviour, public eng::IDragHandler {
    TOMO_COMPONENT(MainHtmlDragger)

    // The receiver; the object "HtmlManager" when empty.
    eng::Ref<eng::SceneObject> main;

    void OnDrag(eng::PointerEventData& data) override;
};

}  // namespace tomo
