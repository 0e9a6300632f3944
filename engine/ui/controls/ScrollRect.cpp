#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {

namespace {
// Less than this far (in the view's units) from its place, content is in place.
constexpr float kInPlace = 0.001f;
}  // namespace

TOMO_DESCRIBE(ScrollRect, Behaviour) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    b.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    b.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    b.Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility);
    b.Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility);
    b.Field("onValueChanged", &ScrollRect::onValueChanged);
    b.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    b.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    b.Method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return static_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() const { return viewRect()->rect(); }

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    RectTransform* view = viewRect();
    auto corners = c->GetWorldCorners();
    view->SyncChain();
    Vector3 a = view->InverseTransformPoint(corners[0]);
    Vector3 b = view->InverseTransformPoint(corners[2]);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb = contentBounds(), vb = viewBounds();
    // Content smaller than its view is clamped as if it were as large as the view, grown around its
    // pivot: otherwise each edge in turn pulls it back and it jumps between the two sides.
    if (RectTransform* c = content.get()) {
        Vector2 pivot = c->pivot();
        for (int axis = 0; axis < 2; ++axis) {
            float missing = vb.size()[axis] - cb.size()[axis];
            if (missing <= 0) continue;
            Vector2 min = cb.min(), max = cb.max();
            min[axis] -= missing * pivot[axis];
            max[axis] += missing * (1 - pivot[axis]);
            cb = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
        }
    }
    if (horizontal) {
        float min = cb.xMin() + delta.x, max = cb.xMax() + delta.x;
        if (min > vb.xMin()) offset.x = vb.xMin() - min;
        else if (max < vb.xMax()) offset.x = vb.xMax() - max;
    }
    if (vertical) {
        float min = cb.yMin() + delta.y, max = cb.yMax() + delta.y;
        if (max < vb.yMax()) offset.y = vb.yMax() - max;
        else if (min > vb.yMin()) offset.y = vb.yMin() - min;
    }
    // The content's bounds are read through world space, so content in place can seem off by the
    // rounding of its world coordinates; moving it by that much each frame would never settle.
    for (int axis = 0; axis < 2; ++axis)
        if (std::fabs(offset[axis]) < kInPlace) offset[axis] = 0;
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Rect cb = contentBounds(), vb = viewBounds();
    float hidden = cb.size()[axis] - vb.size()[axis];
    if (hidden <= 0) return vb.min()[axis] > cb.min()[axis] + 0.001f ? 1.0f : 0.0f;
    return (vb.min()[axis] - cb.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect cb = contentBounds(), vb = viewBounds();
    float hidden = cb.size()[axis] - vb.size()[axis];
    float wantedMin = vb.min()[axis] - value * hidden;
    float move = wantedMin - cb.min()[axis];
    if (std::fabs(move) < 0.001f) return;
    Vector2 ap = c->anchoredPosition();
    ap[axis] += move;
    c->SetAnchoredPosition(ap);
    Changed();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 ap = c->anchoredPosition();
    if (!horizontal) position.x = ap.x;
    if (!vertical) position.y = ap.y;
    if (position != ap) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& d) {
    if (d.button == PointerButton::Left) velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    if (HandOver(d)) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (!dragging_ || d.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 view = viewBounds().size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentAnchoredPosition(position);
    Changed();
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
    if (d.button == PointerButton::Left) dragging_ = false;
}

ScrollRect* ScrollRect::Enclosing(int axis) const {
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent()) {
        auto* outer = p->GetComponent<ScrollRect>();
        if (outer && outer->isActiveAndEnabled() && outer->content &&
            (axis < 0 || (axis == 0 ? outer->horizontal : outer->vertical)))
            return outer;
    }
    return nullptr;
}

// A drag that starts across a view that scrolls one way only goes to the nearest view around it
// that scrolls that way (a sideways drag on a card's list moves the row of cards): that view
// becomes the drag's object and gets its begin, moves and end. A drag handed in by another
// object (an element that passes its drags here) stays.
bool ScrollRect::HandOver(PointerEventData& d) {
    Vector2 moved = d.position - d.pressPosition;
    bool sideways = std::fabs(moved.x) > std::fabs(moved.y);
    if ((sideways ? horizontal : vertical) || d.pointerDrag.get() != gameObject()) return false;
    ScrollRect* outer = Enclosing(sideways ? 0 : 1);
    if (!outer) return false;
    d.pointerDrag = outer->gameObject();
    ExecuteEvents::Execute(outer->gameObject(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    ExecuteEvents::Execute(outer->gameObject(), d, &IBeginDragHandler::OnBeginDrag);
    return true;
}

// A view that scrolls one way only hands a wheel turned mostly the other way to the nearest
// view around it that scrolls that way (a list inside a row of cards: the sideways wheel moves
// the row). Without such a view it takes the wheel itself.
bool ScrollRect::PassOn(PointerEventData& d) {
    bool sideways = std::fabs(d.scrollDelta.x) > std::fabs(d.scrollDelta.y);
    bool across = sideways ? !horizontal : !vertical;
    if (!across) return false;
    ScrollRect* outer = Enclosing(sideways ? 0 : 1);
    if (outer) outer->OnScroll(d);
    return outer != nullptr;
}

// How far the wheel moves the content: a turn down or a tilt to the right shows what lies
// further down or further right. A view that scrolls one way takes either turn that way.
Vector2 ScrollRect::WheelMove(Vector2 scrollDelta) const {
    Vector2 further{scrollDelta.x, -scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::fabs(further.x) > std::fabs(further.y)) further.y = further.x;
        further.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(further.y) > std::fabs(further.x)) further.x = further.y;
        further.y = 0;
    }
    return Vector2{-further.x, further.y} * scrollSensitivity;
}

// Whether the content can still go the way `move` takes it: it is not already at that end, or
// the view does not hold it in.
bool ScrollRect::HasRoom(Vector2 move) const {
    if (movementType == MovementType::Unrestricted) return move != Vector2::zero;
    constexpr float kAtEnd = 0.5f;  // view units
    Rect cb = contentBounds(), vb = viewBounds();
    bool room = false;
    if (horizontal && move.x < 0) room = room || cb.xMax() > vb.xMax() + kAtEnd;
    if (horizontal && move.x > 0) room = room || cb.xMin() < vb.xMin() - kAtEnd;
    if (vertical && move.y > 0) room = room || cb.yMin() < vb.yMin() - kAtEnd;
    if (vertical && move.y < 0) room = room || cb.yMax() > vb.yMax() + kAtEnd;
    return room;
}

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!isActiveAndEnabled() || !content) return;
    if (PassOn(d)) return;
    Vector2 delta = WheelMove(d.scrollDelta);
    // A view at its end (or whose content fits) hands the wheel on to the view around it, as a
    // page goes on scrolling once the list on it has reached its end.
    if (!HasRoom(delta)) {
        if (ScrollRect* outer = Enclosing(-1)) return outer->OnScroll(d);
    }
    if (d.IsPointerMoving()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    Changed();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && dt > 0 && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                float smooth = scrolling_ ? elasticity * 3 : elasticity;
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth,
                                                   Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    scrolling_ = false;
    if (c->anchoredPosition() != prevPosition_) Changed();
    // The content may have grown or shrunk without moving.
    else if (horizontalScrollbarVisibility == ScrollbarVisibility::AutoHide ||
             verticalScrollbarVisibility == ScrollbarVisibility::AutoHide)
        UpdateScrollbars();
}

void ScrollRect::Changed() {
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

namespace {
void ShowBar(Scrollbar* bar, ScrollRect::ScrollbarVisibility visibility, float view, float content) {
    if (visibility != ScrollRect::ScrollbarVisibility::AutoHide) return;
    bool more = content > view + 0.5f;
    if (bar->gameObject()->activeSelf() != more) bar->gameObject()->SetActive(more);
}
}  // namespace

void ScrollRect::UpdateScrollbars() {
    updatingScrollbars_ = true;
    Rect cb = contentBounds(), vb = viewBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->SetSize(cb.width > 0 ? std::clamp(vb.width / cb.width, 0.0f, 1.0f) : 1);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
        ShowBar(h, horizontalScrollbarVisibility, vb.width, cb.width);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(cb.height > 0 ? std::clamp(vb.height / cb.height, 0.0f, 1.0f) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
        ShowBar(v, verticalScrollbarVisibility, vb.height, cb.height);
    }
    updatingScrollbars_ = false;
}

void ScrollRect::OnEnable() {
    // Connections, not ids: they leave the bar they were added to even if the field changed since.
    if (Scrollbar* h = horizontalScrollbar.get())
        hListener_ = h->onValueChanged.Connect([this](float v) {
            if (!updatingScrollbars_) SetNormalizedPosition(v, 0);
        });
    if (Scrollbar* v = verticalScrollbar.get())
        vListener_ = v->onValueChanged.Connect([this](float x) {
            if (!updatingScrollbars_) SetNormalizedPosition(x, 1);
        });
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    hListener_.Disconnect();
    vListener_.Disconnect();
    velocity_ = Vector2::zero;
    dragging_ = false;
}

}  // namespace eng
