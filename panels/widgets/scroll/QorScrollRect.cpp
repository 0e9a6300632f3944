/*
 * Records the latest drag event on its way to the base scroll view, and replays it on request.
 */
#include "panels/widgets/scroll/QorScrollRect.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(QorScrollRect, eng::ScrollRect)

void QorScrollRect::OnDrag(eng::PointerEventData& d) {
    myLastEvent = d;
    ScrollRect::OnDrag(d);
}

void QorScrollRect::OnEndDrag(eng::PointerEventData& d) {
    myLastEvent.reset();
    ScrollRect::OnEndDrag(d);
}

void QorScrollRect::ResetScroller() {
    if (!myLastEvent) return;
    // The base handlers may alter the event, so each gets a fresh copy; calling them directly
    // keeps `myLastEvent` set.
    eng::PointerEventData d = *myLastEvent;
    ScrollRect::OnEndDrag(d);
    d = *myLastEvent;
    ScrollRect::OnBeginDrag(d);
}

}  // namespace tomo
