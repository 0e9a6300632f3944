#pragma once
// On a child of a swiped scroll view: passes presses and releases to the swipper and drags to
// the scroll view, so that the view can be dragged and flung from the child, and sums how far
// the pointer moved since the press.
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "panels/widgets/scroll/ScrollRectSwipper.h"

namespace tomo {

class ScrollRectSwipperElement : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IDragHandler,
                                 public eng::IPointerUpHandler, public eng::IBeginDragHandler,
                                 public eng::IEndDragHandler, public eng::IInitializePotentialDragHandler {
    TOMO_COMPONENT(ScrollRectSwipperElement)

    eng::Ref<ScrollRectSwipper> swipper;
    float totalDragDuringClick = 0;

    void OnPointerDown(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;
    void OnBeginDrag(eng::PointerEventData& d) override;
    void OnEndDrag(eng::PointerEventData& d) override;
    void OnInitializePotentialDrag(eng::PointerEventData& d) override;

private:
    eng::ScrollRect* scroller() const;
};

}  // namespace tomo
