#pragma once
// The top bar's pull handle: dragging it up to its hidden height hides the bar, down to its
// shown height shows it; released, it glides to its resting height; a click toggles the bar.
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class TopMenuDragger : public eng::Behaviour, public eng::IPointerClickHandler, public eng::IPointerDownHandler,
                       public eng::IDragHandler, public eng::IPointerUpHandler {
    TOMO_COMPONENT(TopMenuDragger)

    static constexpr const char* settleRoutine = "GoToIdeal";
    // Units per second of the glide to the resting height.
    static constexpr float settleSpeed = 20;

    eng::Ref<eng::RectTransform> myRect;
    // Heights of the handle from its anchor: bar shown, bar hidden, at rest.
    float shown = 0;
    float hidden = 18;
    float ideal = 12;

    void OnPointerClick(eng::PointerEventData& d) override;
    void OnPointerDown(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

protected:
    void Awake() override;

private:
    eng::RectTransform* rect();
    void PutAt(float y);
    eng::Routine GoToIdeal();
};

}  // namespace tomo
