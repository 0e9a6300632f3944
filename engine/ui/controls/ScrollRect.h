#pragma once
// A scroll view: content moved inside a viewport by dragging and the wheel, with inertia,
// elastic or clamped edges and normalised positions (0 = left/bottom, 1 = right/top). The
// handlers are public and virtual, so code can drive a drag and subclasses can extend them.
// Views inside views share the pointer as desktops do: a view that scrolls one way hands a wheel
// or a drag going the other way to the nearest view around it that scrolls that way, and a view
// at its end hands the wheel on to the view around it.
#include "engine/ui/controls/Slider.h"

namespace eng {

class ScrollRect : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
    TOMO_COMPONENT(ScrollRect)
    enum class MovementType { Unrestricted, Elastic, Clamped };
    // AutoHide shows a bar only while the content is larger than the view along its axis, so the
    // bar itself tells that there is more to see.
    enum class ScrollbarVisibility { Permanent, AutoHide };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    void OnScroll(PointerEventData& d) override;

    RectTransform* viewRect() const;
    // Content and view rectangles in the view's local space.
    Rect contentBounds() const;
    Rect viewBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(Vector2 position);
    // How far the content must move (after moving it by delta) to be back inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    void Changed();
    bool PassOn(PointerEventData& d);
    bool HandOver(PointerEventData& d);
    // The nearest enabled view around this one that scrolls along `axis` (0 sideways, 1 up and
    // down, -1 either).
    ScrollRect* Enclosing(int axis) const;
    Vector2 WheelMove(Vector2 scrollDelta) const;
    bool HasRoom(Vector2 move) const;
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    ScopedConnection hListener_, vListener_;  // the bars' value changes while enabled
    bool updatingScrollbars_ = false;
};
TOMO_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)
TOMO_ENUM(ScrollRect::ScrollbarVisibility, Permanent, AutoHide)

}  // namespace eng
