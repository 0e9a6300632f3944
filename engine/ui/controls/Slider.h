/*
 * Both widgets keep their value private and route each change through Set, so limiting, redrawing
 * and notifying stay together. Pointer handlers call UpdateDrag, which reads the track and calls
 * the public setters. The configuration fields are plain public data: writing one does not redraw
 * or limit anything until the next set or enable.
 */
#pragma once
// Slider and scrollbar: a value moved by pointer down and drag over their track.
#include "engine/ui/controls/Selectable.h"

namespace eng {

// Each name runs from the low end of the value to the high end.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TOMO_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    TOMO_COMPONENT(Slider)
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // May be given in inverted order; the value is clamped between the smaller and the larger.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    Event<> onPointerDown, onPointerUp;  // for widgets that act on press and release

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    // Without the threshold, the handle follows even the smallest movement after a press.
    void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
    std::string DebugState() const override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& d);
    int axis() const;
    bool reversed() const;
    float value_ = 0;
};

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler,
                  public IInitializePotentialDragHandler {
    TOMO_COMPONENT(Scrollbar)
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Number of stops including both ends; 0 or 1 means continuous.
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& d);
    int axis() const;
    bool reversed() const;
    // Both are fractions in 0..1: the position along the free travel, and the handle's share of
    // the track.
    float value_ = 0, size_ = 0.2f;
    // Where the handle was gripped, from its centre in its local units; zero after a press on the
    // track.
    Vector2 offset_;
};

}  // namespace eng
