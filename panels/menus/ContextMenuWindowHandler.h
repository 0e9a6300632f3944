#pragma once
// The window of a bottom toggle menu: placed every frame at the bottom of the 3D view, right of
// the side panel (below the screen while an annotation is edited), and scrolling its strip so
// that a selected button comes into view.
#include "engine/core/Engine.h"

namespace eng {
class RectTransform;
}

namespace tomo {

class ContextMenuWindowHandler : public eng::Behaviour {
    TOMO_COMPONENT(ContextMenuWindowHandler)

    static constexpr float scrollTime = 0.3f;

    eng::Ref<eng::RectTransform> myTransform;
    // Gap between the side panel's edge and the menu, as a share of the screen width.
    float disp = 0.07f;

    // Scrolls the strip so that `element` (a button under "Content") comes into view.
    void ElementWasSelected(eng::RectTransform* element);
    // The normalised scroll position that brings `element` into view (0 when the strip cannot scroll).
    static float TargetPosition(eng::RectTransform* element);
    // The top anchor of the landscape window for a screen of that height.
    static float TopAnchorFor(int screenHeight) { return screenHeight <= 789 ? 0.14f : 0.11f; }
    // Places the window for this frame.
    void Place();

protected:
    void Start() override;
    void Update() override { Place(); }

private:
    eng::Routine TweenScrollToPos(float target);
};

}  // namespace tomo
