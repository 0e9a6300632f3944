#pragma once
// Lets the user drag a panel by its grip inside the panel's parent. Objects in `messageTargets`
// hear "OnDragStart" at the first drag event of a press and "OnDragEnd" one frame after the
// release. A drag of at most 15 pixels released over the grip still clicks the grip's button; a
// longer one does not.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/routines/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class DragPanel : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IDragHandler,
                  public eng::IPointerUpHandler {
    TOMO_COMPONENT(DragPanel)

    // Pixels of pointer travel past which a press no longer clicks the grip's button.
    static constexpr float clickThreshold = 15;

    eng::Vector2 originalLocalPointerPosition;
    eng::Vector3 originalPanelLocalPosition;
    // The panel that moves (the grip's parent by default) and the rectangle kept inside the
    // parent (the panel by default).
    eng::Ref<eng::RectTransform> panelRectTransform;
    eng::Ref<eng::RectTransform> panelLimits;
    eng::Ref<eng::RectTransform> parentRectTransform;
    bool dragging = false;
    std::vector<eng::Ref<eng::SceneObject>> messageTargets;
    eng::Ref<eng::Button> myButton;
    float dragDelta = 0;

    void OnPointerDown(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

    // Keeps the limits rectangle inside the parent.
    void ClampToWindow();
    std::string DebugState() const override;

protected:
    void Start() override;

private:
    void Tell(const char* message) const;
    eng::Routine SendDragEnd();
    eng::Routine SetButtonInteractable();

    bool pressed_ = false;
    bool started_ = false;
    eng::Vector2 lastPointer_;  // screen position at the press, then at each drag event
};

}  // namespace tomo
