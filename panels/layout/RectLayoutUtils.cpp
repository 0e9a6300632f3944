/*
 * Computes anchors, offsets and local positions for interface rectangles. The functions keep no
 * state and change the rectangle passed in. Those defined here as members do nothing for a null
 * rectangle, while the size getters in the header need a real one.
 */
#include "panels/layout/RectLayoutUtils.h"

namespace tomo {

// Turns the offsets into fractions of the parent, so the rectangle stays in place but then scales
// with the parent. In a parent 200 wide, an anchor of 0 with an offset of 50 becomes an anchor of
// 0.25 with an offset of 0.
void RectLayoutUtils::AnchorToCorners(eng::RectTransform* r) {
    eng::RectTransform* parent = r ? r->parentRectTransform() : nullptr;
    if (!parent) return;
    eng::Vector2 size = parent->rect().size();
    // The negated comparisons also refuse a NaN size.
    if (!(size.x > 0) || !(size.y > 0)) return;  // an empty parent has no fractions
    eng::Vector2 offMin = r->offsetMin(), offMax = r->offsetMax();
    r->SetAnchorMin({r->anchorMin().x + offMin.x / size.x, r->anchorMin().y + offMin.y / size.y});
    r->SetAnchorMax({r->anchorMax().x + offMax.x / size.x, r->anchorMax().y + offMax.y / size.y});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
}

void RectLayoutUtils::SetPivotAndAnchors(eng::RectTransform* r, eng::Vector2 v) {
    if (!r) return;
    r->SetPivot(v);
    r->SetAnchorMin(v);
    r->SetAnchorMax(v);
}

// The pivot stays where it is: the size change is shared out around it.
void RectLayoutUtils::SetSize(eng::RectTransform* r, eng::Vector2 size) {
    if (!r) return;
    eng::Vector2 d = size - GetSize(r), pivot = r->pivot();
    eng::Vector2 offMin = r->offsetMin(), offMax = r->offsetMax();
    // Going from width 100 to 140 with a pivot of 0.25 moves the left edge out by 10 and the right
    // edge by 30.
    r->SetOffsetMin({offMin.x - d.x * pivot.x, offMin.y - d.y * pivot.y});
    r->SetOffsetMax({offMax.x + d.x * (1 - pivot.x), offMax.y + d.y * (1 - pivot.y)});
}

namespace {
void PlaceAt(eng::RectTransform* r, float x, float y) {
    r->SetLocalPosition({x, y, r->localPosition().z});
}
}  // namespace

void RectLayoutUtils::SetBottomLeftPosition(eng::RectTransform* r, eng::Vector2 q) {
    // The local position is the pivot's: a left edge at 10, width 100 and pivot 0.5 put it at x =
    // 60.
    if (r) PlaceAt(r, q.x + r->pivot().x * GetWidth(r), q.y + r->pivot().y * GetHeight(r));
}

void RectLayoutUtils::SetTopLeftPosition(eng::RectTransform* r, eng::Vector2 q) {
    // 1 - pivot is the share above the pivot: a top edge at 0, height 40 and pivot 0.25 give y =
    // -30.
    if (r) PlaceAt(r, q.x + r->pivot().x * GetWidth(r), q.y - (1 - r->pivot().y) * GetHeight(r));
}

void RectLayoutUtils::SetBottomRightPosition(eng::RectTransform* r, eng::Vector2 q) {
    if (r) PlaceAt(r, q.x - (1 - r->pivot().x) * GetWidth(r), q.y + r->pivot().y * GetHeight(r));
}

void RectLayoutUtils::SetRightTopPosition(eng::RectTransform* r, eng::Vector2 q) {
    if (r) PlaceAt(r, q.x - (1 - r->pivot().x) * GetWidth(r), q.y - (1 - r->pivot().y) * GetHeight(r));
}

void RectLayoutUtils::BlowUpSize(eng::RectTransform* r) {
    if (!r) return;
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
}

}  // namespace tomo
