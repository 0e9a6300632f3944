#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Cast.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutMemo.h"

namespace eng {

TOMO_DESCRIBE(RectTransform, Transform) {
    b.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    b.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    b.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    b.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    b.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

namespace {
// True when a layout pass sets the rectangle's place: a group on its parent, or a controller of
// its own.
bool PlacedByLayout(const RectTransform* rt) {
    const SceneObject* o = rt->gameObject();
    if (!o) return false;
    return o->GetComponent<ILayoutController>() != nullptr ||
           (o->parent() && o->parent()->GetComponent<ILayoutGroup>() != nullptr);
}

struct DrivingState {
    bool driving = false;
};
}  // namespace

bool& RectTransform::drivingLayout() { return Subsystem<DrivingState>().driving; }

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = parent();
    return ui::FastCast<RectTransform>(p);
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Every edit of a rectangle's values raises the toolkit version, and a new parent or place raises
// the hierarchy's: while both hold, neither this rectangle nor any above it has changed.
Rect RectTransform::rect() const {
    if (ui::layoutDirty() && !ui::inLayout()) ui::EnsureLayout();
    const unsigned version = ui::version(), hierarchy = HierarchyVersion();
    if (rectVersion_ == version && rectHierarchy_ == hierarchy) return rect_;
    Rect pr = parentRect();
    Vector2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectVersion_ = version;
    rectHierarchy_ = hierarchy;
    return rect_;
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
    Vector2 aMin = p.min() + p.size() * anchorMin_;
    Vector2 aMax = p.min() + p.size() * anchorMax_;
    return aMin + (aMax - aMin) * pivot_;
}

void RectTransform::SyncPosition() {
    Vector2 ref = AnchorReference(parentRect());
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (want.x == lp.x && want.y == lp.y) return;
    syncing_ = true;
    SetLocalPosition(want);
    syncing_ = false;
}

void RectTransform::SyncChain() {
    if (RectTransform* p = parentRectTransform()) p->SyncChain();
    SyncPosition();
}

void RectTransform::OnTransformChanged() {
    ui::BumpVersion();
    if (syncing_) return;
    if (!ui::inLayout() && PlacedByLayout(this)) ui::NoteLayoutInput(gameObject());
    // A direct move of the local position moves the anchored position with it. The new place is
    // read first: reading the parent's rectangle may run a pending layout, which puts this
    // rectangle back where its old anchored position had it.
    Vector3 lp = localPosition();
    Vector2 ref = AnchorReference(parentRect());
    anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
    SyncPosition();
}

// True when the pending layout will place this rectangle: it lies, through rectangles only, in an
// active tree under a root canvas that is laid out.
bool RectTransform::PlacedByPendingLayout() const {
    if (!ui::layoutDirty() || ui::inLayout()) return false;
    const SceneObject* o = gameObject();
    if (!o || !o->activeInHierarchy()) return false;
    for (const RectTransform* r = this; r; r = r->parentRectTransform()) {
        const SceneObject* ro = r->gameObject();
        if (Canvas* c = ro ? ro->GetComponent<Canvas>() : nullptr; c && c->isRootCanvas()) {
            const auto& laidOut = ui::Canvases();
            return std::find(laidOut.begin(), laidOut.end(), c) != laidOut.end();
        }
        if (r->parent() && !r->parentRectTransform()) return false;
    }
    return false;
}

void RectTransform::Edited(bool resized) {
    ui::BumpVersion();
    if (!ui::inLayout() && (resized || PlacedByLayout(this))) ui::NoteLayoutInput(gameObject());
    // Placing it now would lay out every canvas first, once per edit: a strip of many elements
    // sized one after another would be laid out as many times.
    if (!PlacedByPendingLayout()) SyncPosition();
    // A move alone changes no sizes, so no layout needs redoing (scrolling stays cheap).
    if (!resized || drivingLayout() || ui::inLayout()) return;
    SceneObject* o = gameObject();
    if (!o) return;
    if (PlacedByLayout(this)) ui::MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_.x == v.x && anchorMin_.y == v.y) return;
    anchorMin_ = v;
    Edited();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_.x == v.x && anchorMax_.y == v.y) return;
    anchorMax_ = v;
    Edited();
}
void RectTransform::SetPivot(Vector2 v) {
    if (pivot_.x == v.x && pivot_.y == v.y) return;
    pivot_ = v;
    Edited();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_.x == v.x && anchoredPosition_.y == v.y) return;
    anchoredPosition_ = v;
    Edited(false);
}
Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 lp = localPosition();
    syncing_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    syncing_ = false;
    SetAnchoredPosition({v.x, v.y});
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_.x == v.x && sizeDelta_.y == v.y) return;
    sizeDelta_ = v;
    Edited();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Vector2::one - pivot_);
}
// An edit that leaves every value as it was is no edit: a value set again each frame to what it
// holds asks for no new layout.
void RectTransform::EditedIfChanged(const Vector2 (&before)[4]) {
    const Vector2 now[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
    for (int i = 0; i < 4; ++i)
        if (now[i].x != before[i].x || now[i].y != before[i].y) return Edited();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 before[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
    Vector2 delta = v - offsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (Vector2::one - pivot_);
    EditedIfChanged(before);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 before[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
    Vector2 delta = v - offsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += delta * pivot_;
    EditedIfChanged(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 before[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
    int i = static_cast<int>(axis);
    float span = parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    sizeDelta_[i] = size - span;
    EditedIfChanged(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const Vector2 before[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    EditedIfChanged(before);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->SyncChain();
    auto c = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

std::string RectTransform::DebugState() const {
    Rect r = rect();
    return "rect (" + FixedList({r.x, r.y, r.width, r.height}, 1) + ") pos (" +
           FixedList({anchoredPosition_.x, anchoredPosition_.y}, 1) + ")";
}

RectTransform* RectTransform::Of(const SceneObject* object) {
    return object ? ui::FastCast<RectTransform>(object->transform()) : nullptr;
}

RectTransform* RectTransform::Of(const Component* component) {
    return component ? ui::FastCast<RectTransform>(component->transform()) : nullptr;
}

}  // namespace eng
