#pragma once
// A scroll view that keeps the pointer event of the drag in progress, so code that moves the
// content during a drag can restart the drag from where the content now is.
#include <optional>

#include "engine/ui/controls/ScrollRect.h"

namespace tomo {

class QorScrollRect : public eng::ScrollRect {
    TOMO_COMPONENT(QorScrollRect)

    std::optional<eng::PointerEventData> myLastEvent;

    void OnDrag(eng::PointerEventData& d) override;
    void OnEndDrag(eng::PointerEventData& d) override;
    bool IsBeingDragged() const { return myLastEvent.has_value(); }
    // Ends and begins again the drag in progress with its recorded event; nothing without one.
    void ResetScroller();
};

}  // namespace tomo
