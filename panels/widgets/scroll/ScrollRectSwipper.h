#pragma once
// Adds a fling to short swipes on a scroll view: a press released after at most two drag
// events and more than a few pixels away throws the content at 20 times the swipe, in pixels
// per second. Also tells listeners when the view is pressed and released.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/ScrollRect.h"

namespace tomo {

class ScrollRectSwipper : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IDragHandler,
                          public eng::IPointerUpHandler {
    TOMO_COMPONENT(ScrollRectSwipper)

    static constexpr int maxSwipeDrags = 2;
    static constexpr float flingFactor = 20;

    eng::Ref<eng::ScrollRect> myScroller;
    float minPixelsToSwipe = 7;
    // Kept for style data; the fling always uses the factor 1.
    float swipeStrengthMultiplier = 1;
    int dragCount = 0;
    eng::Vector2 initPosition;
    std::function<void()> pointerDownListener;
    std::function<void()> pointerUpListener;

    void OnPointerDown(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

protected:
    void Awake() override;
};

}  // namespace tomo
