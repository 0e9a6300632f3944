/*
 * Relays pointer events from a child to two receivers: the swipper, which judges swipes, and that
 * swipper's scroll view, which moves the content. Drag events go to both, since the swipper has to
 * count them.
 */
#include "panels/widgets/scroll/ScrollRectSwipperElement.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ScrollRectSwipperElement, eng::Behaviour, fields(swipper))

eng::ScrollRect* ScrollRectSwipperElement::scroller() const {
    ScrollRectSwipper* s = swipper.get();
    // Empty if either the swipper or its scroll view is missing, in which case the callers drop
    // the event.
    return s ? s->myScroller.get() : nullptr;
}

void ScrollRectSwipperElement::OnPointerDown(eng::PointerEventData& d) {
    totalDragDuringClick = 0;
    if (ScrollRectSwipper* s = swipper.get()) s->OnPointerDown(d);
}

void ScrollRectSwipperElement::OnDrag(eng::PointerEventData& d) {
    // Adds up path length, so moving out and back still counts in full.
    totalDragDuringClick += d.delta.magnitude();
    if (ScrollRectSwipper* s = swipper.get()) s->OnDrag(d);
    if (eng::ScrollRect* v = scroller()) v->OnDrag(d);
}

void ScrollRectSwipperElement::OnPointerUp(eng::PointerEventData& d) {
    if (ScrollRectSwipper* s = swipper.get()) s->OnPointerUp(d);
}

void ScrollRectSwipperElement::OnBeginDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = scroller()) v->OnBeginDrag(d);
}

void ScrollRectSwipperElement::OnEndDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = scroller()) v->OnEndDrag(d);
}

void ScrollRectSwipperElement::OnInitializePotentialDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = scroller()) v->OnInitializePotentialDrag(d);
}

}  // namespace tomo
