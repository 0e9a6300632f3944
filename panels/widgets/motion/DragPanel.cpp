/*
 * Moves a panel by the pointer's travel, measured in the space of the panel's parent. A press
 * records the panel's position and the pointer's local point; each drag event places the panel at
 * that start plus the whole travel since then, so small errors don't add up, and then clamps it.
 * Alongside, the length of the pointer's path is summed, and the release uses it to tell a click
 * from a drag. The end message and the button's return wait for the next frame in routines.
 */
#include "panels/widgets/motion/DragPanel.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"
#include "engine/ui/layout/Canvas.h"

namespace tomo {

TOMO_REGISTER(DragPanel, eng::Behaviour, fields(panelRectTransform, panelLimits, messageTargets, dragging, dragDelta))

void DragPanel::Start() {
    started_ = true;
    myButton = GetComponent<eng::Button>();
    if (!panelRectTransform) panelRectTransform = eng::RectTransform::Of(gameObject())->parentRectTransform();
    if (!panelLimits) panelLimits = panelRectTransform;
    eng::RectTransform* panel = panelRectTransform.get();
    if (!panel) return;
    // ClampToWindow adds the limits' edges, which are measured from the limits' pivot, to the
    // panel's position, which is that of the panel's pivot. The sums only mean something if both
    // pivots agree.
    if (eng::RectTransform* limits = panelLimits.get()) limits->SetPivot(panel->pivot());
    parentRectTransform = panel->parentRectTransform();
}

void DragPanel::OnPointerDown(eng::PointerEventData& d) {
    // A press may come before Start has run, and the code below needs the references that Start
    // fills.
    if (!started_) Start();
    dragDelta = 0;
    pressed_ = true;
    lastPointer_ = d.position;
    eng::RectTransform* panel = panelRectTransform.get();
    eng::RectTransform* parent = parentRectTransform.get();
    if (!panel || !parent) return;
    originalPanelLocalPosition = panel->localPosition();
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, d.position, originalLocalPointerPosition);
}

void DragPanel::OnDrag(eng::PointerEventData& d) {
    // Measured from the last position seen, the press first: the event system sends its first drag
    // event only past its own threshold, and that event's delta leaves out the travel before it.
    dragDelta += (d.position - lastPointer_).magnitude();
    lastPointer_ = d.position;
    // The sum is path length, not distance from the press: 10 pixels out and 10 back make 20,
    // which is past 15, so the button is turned off even though the pointer is back where it
    // began.
    if (dragDelta > clickThreshold)
        if (eng::Button* b = myButton.get()) b->SetInteractable(false);
    if (!dragging) {
        dragging = true;
        Tell("OnDragStart");
    }
    eng::RectTransform* panel = panelRectTransform.get();
    eng::RectTransform* parent = parentRectTransform.get();
    if (!panel || !parent) return;
    eng::Vector2 local;
    if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, d.position, local)) {
        eng::Vector2 moved = local - originalLocalPointerPosition;
        panel->SetLocalPosition(originalPanelLocalPosition + eng::Vector3{moved.x, moved.y, 0.0f});
    }
    ClampToWindow();
}

void DragPanel::ClampToWindow() {
    eng::RectTransform* panel = panelRectTransform.get();
    eng::RectTransform* parent = parentRectTransform.get();
    eng::RectTransform* limits = panelLimits.get();
    if (!panel || !parent || !limits) return;
    eng::Rect area = parent->rect(), own = limits->rect();
    eng::Vector3 p = panel->localPosition();
    // With a parent from -400 to 400 and limits from -100 to 100, x stays within -300 to 300.
    // Limits from -500 to 500 don't fit: the bounds would be 100 and -100, and std::clamp is
    // undefined when the lower exceeds the upper. The inner min makes both -100, which lines up
    // the xMax edges; y works the same way.
    p.x = std::clamp(p.x, std::min(area.xMin() - own.xMin(), area.xMax() - own.xMax()), area.xMax() - own.xMax());
    p.y = std::clamp(p.y, std::min(area.yMin() - own.yMin(), area.yMax() - own.yMax()), area.yMax() - own.yMax());
    panel->SetLocalPosition(p);
}

// The toolkit drops the click of a press that started a drag; a short one over the grip is still
// a click, so the grip's button is pressed here.
void DragPanel::OnPointerUp(eng::PointerEventData& d) {
    pressed_ = false;
    eng::Button* b = myButton.get();
    if (dragging && b && dragDelta <= clickThreshold &&
        eng::RectTransformUtility::RectangleContainsScreenPoint(eng::RectTransform::Of(gameObject()), d.position))
        b->Press();
    // Reads `dragging` before it is cleared, so a press without a drag event sends no end message.
    if (dragging) StartRoutine(SendDragEnd());
    dragging = false;
    if (myButton) StartRoutine(SetButtonInteractable(), "SetButtonInteractable");
}

std::string DragPanel::DebugState() const {
    const eng::Button* b = myButton.get();
    return "moved " + eng::FormatNumber(dragDelta, "F1") + (dragging ? " dragging" : "") +
           (b ? (b->interactable() ? " button on" : " button off") : "");
}

void DragPanel::Tell(const char* message) const {
    for (const eng::Ref<eng::SceneObject>& target : messageTargets)
        if (eng::SceneObject* o = target.get()) o->SendMessage(message, {}, false);
}

eng::Routine DragPanel::SendDragEnd() {
    co_await eng::NextFrame();
    Tell("OnDragEnd");
}

eng::Routine DragPanel::SetButtonInteractable() {
    co_await eng::NextFrame();
    // Fetched after the wait, so a button that has gone in the meantime is skipped.
    if (eng::Button* b = myButton.get()) b->SetInteractable(true);
}

}  // namespace tomo
