#pragma once
// An arrow button of a scroll view: shown while there is room to scroll its way, a click glides
// the view one view further (a second click within the glide adds a step), holding it scrolls one
// view a second.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/routines/Routine.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"

namespace tomo {

class UIScrollIndicator : public eng::Behaviour {
    TOMO_COMPONENT(UIScrollIndicator)

    eng::Ref<eng::CanvasGroup> myGroup;
    eng::Ref<eng::ScrollRect> scroller;
    eng::Ref<eng::SceneObject> scrollerGO;
    eng::Ref<eng::RectTransform> scrollerRect;
    bool vertical = true;
    float incrementMultiplier = 1;
    float incrementPercentage = 0.1f;
    // Open limits at their defaults: -1 and 1 keep the arrow shown at every position.
    float inactiveBelow = -1;
    float inactiveAbove = 1;
    bool held = false;
    float heldTimer = 0;
    float minTimeTillHeld = 0.35f;
    float tween = -1;
    float tweenTime = 0.8f;
    float origNorm = 0;
    float destNorm = 1;
    bool infiniteScroll = false;

    void Clicked();
    void PressedDown();
    void PressedUp() { held = false; }
    // Whether the arrow shows at a normalised position.
    bool ShownAt(float position) const;
    // One view in normalised units; false (nothing computed) when the content fits the view.
    bool ComputeStep();
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    float Position() const;
    void SetPosition(float p);
    eng::Routine TweenScroll();
    float pressTime_ = 0;
};

}  // namespace tomo
