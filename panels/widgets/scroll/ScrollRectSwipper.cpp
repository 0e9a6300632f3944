/*
 * Compares the release point with the press point and, for a quick swipe, hands the scroll view a
 * velocity. Drag events are only counted, not used to move anything.
 */
#include "panels/widgets/scroll/ScrollRectSwipper.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ScrollRectSwipper, eng::Behaviour, fields(myScroller, minPixelsToSwipe, swipeStrengthMultiplier))

void ScrollRectSwipper::Awake() {
    if (!myScroller) myScroller = GetComponent<eng::ScrollRect>();
}

void ScrollRectSwipper::OnPointerDown(eng::PointerEventData& d) {
    dragCount = 0;
    initPosition = d.position;
    if (pointerDownListener) pointerDownListener();
}

void ScrollRectSwipper::OnDrag(eng::PointerEventData&) { ++dragCount; }

void ScrollRectSwipper::OnPointerUp(eng::PointerEventData& d) {
    if (pointerUpListener) pointerUpListener();
    eng::Vector2 swipe = d.position - initPosition;
    // A third drag event marks an ordinary drag, which gets no fling; a swipe of exactly the
    // minimum length gets none either.
    if (dragCount > maxSwipeDrags || swipe.magnitude() <= minPixelsToSwipe) return;
    // A swipe of 30 pixels gives a speed of 600.
    if (eng::ScrollRect* scroller = myScroller.get()) scroller->SetVelocity(swipe * flingFactor);
}

}  // namespace tomo
