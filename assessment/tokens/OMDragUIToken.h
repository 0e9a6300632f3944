#pragma once
// Drags a UI token's image and drops the token on the slots under the pointer.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class OMUIToken;

class OMDragUIToken : public eng::Behaviour,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
    TOMO_COMPONENT(OMDragUIToken)

    eng::Ref<OMUIToken> token;
    eng::Ref<eng::RectTransform> dragToken;
    eng::Ref<eng::Button> button;
    eng::Vector2 startPos;
    eng::Vector2 delta;
    bool singleSlot = true;

    void OnBeginDrag(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnEndDrag(eng::PointerEventData& d) override;

    void BeginAt(eng::Vector2 pointer);
    void DragTo(eng::Vector2 pointer);
    // The drop with the scene hits under the pointer, nearest first.
    void EndWith(const std::vector<eng::RaycastHit>& hits);
};

}  // namespace tomo
