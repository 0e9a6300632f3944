/*
 * Turns pointer presses and drags into a slider's or scrollbar's value and shows that value by
 * moving anchors. A press or drag finds the pointer's fraction along the track, and that fraction
 * goes through SetValue to the widget's Set, which limits or snaps it, stores it, places the
 * handle (and fill), and then fires onValueChanged. Loading and SetValueWithoutNotify take the
 * same path without the event. The anchors are fractions of the parent rectangle, which is why the
 * parent of the handle serves as the track when the pointer is read back.
 */
#include "engine/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {

TOMO_DESCRIBE(Slider, Selectable) {
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("direction", &Slider::direction);
    // The setter behind "value" clamps to the range in force when it runs, so the range has to be
    // in place first: with the default 0..1, a stored 5 would become 1.
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);  // loading does not notify
    b.Field("onValueChanged", &Slider::onValueChanged);
    b.Field("onPointerDown", &Slider::onPointerDown);
    b.Field("onPointerUp", &Slider::onPointerUp);
    b.Method("SetValue", &Slider::SetValue);
    b.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}
TOMO_DESCRIBE(Scrollbar, Selectable) {
    b.Field("handleRect", &Scrollbar::handleRect);
    b.Field("direction", &Scrollbar::direction);
    b.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    b.Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    b.Property("size", &Scrollbar::size, &Scrollbar::SetSize);
    b.Field("onValueChanged", &Scrollbar::onValueChanged);
    b.Method("SetValue", &Scrollbar::SetValue);
}

namespace {

// The result indexes a Vector2: 0 is x for the horizontal directions, 1 is y for the vertical
// ones.
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// True where the value grows against the axis, since x grows rightwards and y upwards.
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Places a fill (from the start to t) or a handle (at t) inside its parent by anchors.
void PlaceFill(RectTransform* rt, int axis, bool reversed, float t) {
    Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax();
    // Only the sliding axis is rewritten; the other keeps its anchors. At t = 0.25 the fill spans
    // 0..0.25, or 0.75..1 when reversed, so it grows from the far end.
    aMin[axis] = reversed ? 1 - t : 0;
    aMax[axis] = reversed ? 1 : t;
    rt->SetAnchorMin(aMin);
    rt->SetAnchorMax(aMax);
}
void PlaceHandle(RectTransform* rt, int axis, bool reversed, float t, float size = 0) {
    Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax();
    float at = reversed ? 1 - t : t;
    // The handle's start moves over what its size leaves free, so it never leaves the parent: with
    // size 0.2, t = 1 gives 0.8..1 and t = 0.5 gives 0.4..0.6. With size 0 both anchors meet at t.
    aMin[axis] = at * (1 - size);
    aMax[axis] = at * (1 - size) + size;
    rt->SetAnchorMin(aMin);
    rt->SetAnchorMax(aMax);
}

// The pointer's position along the track (0..1), or nullopt when it misses the track's plane.
std::optional<float> TrackPosition(RectTransform* track, Vector2 screen, int axis, bool reversed, float offset = 0) {
    Vector2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, local)) return std::nullopt;
    Rect r = track->rect();
    float len = r.size()[axis];
    // A track not laid out yet, or collapsed, has no length to divide by.
    if (len <= 0) return std::nullopt;
    // On a track from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Points beyond the ends count as the ends.
    float t = std::clamp((local[axis] - offset - r.min()[axis]) / len, 0.0f, 1.0f);
    return reversed ? 1 - t : t;
}

RectTransform* ParentRect(RectTransform* rt) { return rt ? rt->parentRectTransform() : nullptr; }

}  // namespace

// --- slider -------------------------------------------------------------------------------------

int Slider::axis() const { return AxisOf(direction); }
bool Slider::reversed() const { return Reversed(direction); }

float Slider::ClampValue(float v) const {
    // minValue may be above maxValue; std::clamp needs its bounds in order, so they are sorted
    // here.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Rounds on reading too, because wholeNumbers is a public field that can be switched on after
// value_ was stored.
float Slider::value() const { return wholeNumbers ? std::round(value_) : value_; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
float Slider::normalizedValue() const {
    // An empty range would divide by zero; it shows as the start of the track.
    if (minValue == maxValue) return 0;
    // Also right for an inverted range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. The
    // clamp covers limits changed since the value was stored.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // An unchanged value still redraws, as the limits, direction or rectangles may have changed
    // since, but it fires no event.
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    // Fired last, so listeners see the new value and handle position. A listener that sets the
    // same value again stops at the equality test above instead of recursing.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into the current limits, without an event, as they may have been
    // edited while the slider was disabled.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) PlaceFill(f, axis(), reversed(), t);
    if (RectTransform* h = handleRect.get()) PlaceHandle(h, axis(), reversed(), t);
}

void Slider::UpdateDrag(const PointerEventData& d) {
    // Prefers the rectangle that the handle's anchors refer to, then the fill's, then the slider's
    // own, so the handle lands under the pointer.
    RectTransform* track = ParentRect(handleRect.get());
    if (!track) track = ParentRect(fillRect.get());
    if (!track) track = static_cast<RectTransform*>(transform());
    // When the pointer gives no position on the track, the value stays as it was.
    if (auto t = TrackPosition(track, d.position, axis(), reversed())) SetNormalizedValue(*t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    if (!isActiveAndEnabled() || !IsInteractable() || d.button != PointerButton::Left) return;
    Selectable::OnPointerDown(d);
    // Listeners hear of the press before the value change it may cause.
    onPointerDown.Invoke();
    UpdateDrag(d);
}
// Unlike a press, a release does not ask IsInteractable, so a slider locked while held down still
// reports onPointerUp.
void Slider::OnPointerUp(PointerEventData& d) {
    Selectable::OnPointerUp(d);
    if (d.button == PointerButton::Left && isActiveAndEnabled()) onPointerUp.Invoke();
}
void Slider::OnDrag(PointerEventData& d) {
    // Checked on each drag event, so locking the slider in mid-drag freezes its value at once.
    if (!isActiveAndEnabled() || !IsInteractable() || d.button != PointerButton::Left) return;
    UpdateDrag(d);
}

std::string Slider::DebugState() const {
    return "value " + GeneralText(value());
}

// --- scrollbar ----------------------------------------------------------------------------------

int Scrollbar::axis() const { return AxisOf(direction); }
bool Scrollbar::reversed() const { return Reversed(direction); }

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }
// Only the handle's length changes; value_ is kept, and the handle is placed again for the new
// free travel.
void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    float nv = std::clamp(v, 0.0f, 1.0f);
    // Snaps to evenly spaced stops that include both ends: 5 steps allow 0, 0.25, 0.5, 0.75 and 1,
    // so 0.6 becomes round(2.4) / 4 = 0.5. With 0 or 1 steps the value moves freely, and the
    // division by zero is avoided.
    if (numberOfSteps > 1) nv = std::round(nv * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (RectTransform* h = handleRect.get()) PlaceHandle(h, axis(), reversed(), value_, size_);
}

void Scrollbar::UpdateDrag(const PointerEventData& d) {
    RectTransform* track = ParentRect(handleRect.get());
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, d.position, local)) return;
    Rect r = track->rect();
    int a = axis();
    float handleLen = r.size()[a] * size_;
    float travel = r.size()[a] - handleLen;
    // A handle that fills the track has nowhere to go.
    if (travel <= 0) return;
    // Where the handle's near edge should be, measured from the track's start; this undoes
    // PlaceHandle. On a track from -100 to 100 with size 0.2, the handle is 40 long and travels
    // 160; a pointer at 20 with no offset gives 20 - 20 + 100 = 100, so t = 0.625.
    float start = local[a] - offset_[a] - handleLen * 0.5f - r.min()[a];
    float t = std::clamp(start / travel, 0.0f, 1.0f);
    SetValue(reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& d) {
    if (!isActiveAndEnabled() || !IsInteractable() || d.button != PointerButton::Left) return;
    Selectable::OnPointerDown(d);
    // Cleared first, so that a press on the track does not reuse the grip of an earlier drag.
    offset_ = Vector2::zero;
    RectTransform* h = handleRect.get();
    Vector2 local;
    // A press on the handle leaves the value alone and remembers how far from the handle's centre
    // it was gripped; later drags subtract that, so the handle does not jump to centre itself on
    // the pointer.
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, d.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(h, d.position, local))
        offset_ = local - h->rect().center();
    else
        UpdateDrag(d);  // a press on the track jumps there
}
// Nothing to prepare: the grip was already taken at the press.
void Scrollbar::OnBeginDrag(PointerEventData&) {}
void Scrollbar::OnDrag(PointerEventData& d) {
    if (!isActiveAndEnabled() || !IsInteractable() || d.button != PointerButton::Left) return;
    UpdateDrag(d);
}

}  // namespace eng
