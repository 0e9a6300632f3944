/*
 * Computes and applies UI layout in sweeps over a flat list of nodes. Collect gathers the active
 * objects of a subtree, parents before children; Pass walks that list backwards to gather sizes
 * and forwards to place rectangles, first for widths and then for heights. Groups store their
 * children and totals during the size sweeps and use them in the placement sweeps, so the
 * calculate step must precede the set step on each axis. LayoutMemo keeps the nodes and the values
 * read from them, so a later check can tell whether a new pass is needed. Axis 0 is horizontal and
 * axis 1 vertical throughout.
 */
#include "engine/ui/layout/Layout.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Cast.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/LayoutMemo.h"

namespace eng {

TOMO_REGISTER(RectOffset, void, fields(left, right, top, bottom))

TOMO_DESCRIBE(LayoutElement, Behaviour) {
    // The registered names are strings separate from the member names, so renaming a member leaves
    // the name it is registered under unchanged.
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
    b.Field("minWidth", &LayoutElement::minWidth_);
    b.Field("minHeight", &LayoutElement::minHeight_);
    b.Field("preferredWidth", &LayoutElement::preferredWidth_);
    b.Field("preferredHeight", &LayoutElement::preferredHeight_);
    b.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
    b.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
    b.Field("layoutPriority", &LayoutElement::layoutPriority_);
}
TOMO_REGISTER(LayoutGroup, Behaviour, fields(padding, childAlignment))
TOMO_REGISTER(HorizontalOrVerticalLayoutGroup, LayoutGroup,
              fields(spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                     childControlHeight, reverseArrangement))
TOMO_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
TOMO_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
TOMO_REGISTER(GridLayoutGroup, LayoutGroup,
              fields(startCorner, startAxis, cellSize, spacing, constraint, constraintCount))
TOMO_REGISTER(ContentSizeFitter, Behaviour, fields(horizontalFit, verticalFit))
TOMO_REGISTER(AspectRatioFitter, Behaviour, fields(aspectMode, aspectRatio))

namespace {

// A component that is not a Behaviour has no enabled switch to consult, so it takes part; a
// Behaviour takes part while enabled.
bool Counts(Component* c) {
    auto* b = ui::FastCast<Behaviour>(c);
    return !b || b->enabled();
}

using Getter = float (ILayoutElement::*)() const;
// Indexed by axis, so the order inside these three tables must stay width first, height second.
const Getter kMin[2] = {&ILayoutElement::minWidth, &ILayoutElement::minHeight};
const Getter kPreferred[2] = {&ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight};
const Getter kFlexible[2] = {&ILayoutElement::flexibleWidth, &ILayoutElement::flexibleHeight};

// The element with the highest priority that gives a value wins; ties take the largest value.
void Consider(const ILayoutElement* e, Getter get, float& best, int& priority) {
    float v = (e->*get)();
    // An element without an opinion must not raise the priority either. If a priority 1 element
    // reports -1 and a priority 0 element reports 50, the result is 50.
    if (v < 0) return;
    int p = e->layoutPriority();
    if (p > priority) {
        priority = p;
        best = v;
    } else if (p == priority) {
        best = std::max(best, v);
    }
}

// Returns the fallback when no element has an opinion. Starting at INT_MIN lets the first opinion
// replace the fallback whatever ordinary priority it has.
float Winning(const RectTransform* rt, Getter get, float fallback) {
    if (!rt) return fallback;
    float best = fallback;
    int priority = INT_MIN;
    // While a pass runs, the node's list replaces the component scan. Collect has already dropped
    // disabled components from it, so Counts is not repeated here.
    if (const auto* elements = rt->layoutPassElements) {
        for (const ILayoutElement* e : *elements) Consider(e, get, best, priority);
        return best;
    }
    for (auto& c : rt->gameObject()->components()) {
        auto* e = ui::FastCast<ILayoutElement>(c.get());
        if (e && Counts(c.get())) Consider(e, get, best, priority);
    }
    return best;
}

using Node = ui::LayoutNode;

// Every object of the tree with its layout parts, in depth-first order.
void Collect(SceneObject* o, std::vector<Node>& out) {
    // Stopping here also leaves out the descendants: an inactive object, or one without a
    // RectTransform, cuts its whole branch from the pass.
    if (!o->activeInHierarchy()) return;
    auto* rt = ui::FastCast<RectTransform>(o->transform());
    if (!rt) return;
    Node n{rt, {}, {}, {}};
    // Groups are held back so that self controllers come first in the node. A fitter on the same
    // object then settles the rectangle before the group divides that space among the children. A
    // component that is both kinds is entered once, as a self controller.
    std::vector<ILayoutController*> groups;
    for (auto& c : o->components()) {
        if (!Counts(c.get())) continue;
        if (auto* e = ui::FastCast<ILayoutElement>(c.get())) n.elements.push_back(e);
        if (auto* ig = ui::FastCast<ILayoutIgnorer>(c.get())) n.ignorers.push_back(ig);
        if (auto* s = ui::FastCast<ILayoutSelfController>(c.get())) n.controllers.push_back(s);
        else if (auto* g = ui::FastCast<ILayoutGroup>(c.get())) groups.push_back(g);
    }
    n.controllers.insert(n.controllers.end(), groups.begin(), groups.end());
    out.push_back(std::move(n));
    // Appending the parent before recursing gives the order Pass depends on: forwards means
    // parents first, backwards means children first.
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), out);
}

void SyncAll(std::vector<Node>& nodes) {
    for (auto& n : nodes) n.rt->SyncPosition();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Winning(rt, kMin[axis], 0); }
// Both values are looked up separately because they may come from different elements. A minimum of
// 80 with a preferred size of 50 yields 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    return std::max(Winning(rt, kMin[axis], 0), Winning(rt, kPreferred[axis], 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return Winning(rt, kFlexible[axis], 0);
}

namespace {

void Pass(std::vector<Node>& nodes);

}  // namespace

// Uses a node list of its own, so the values stored in a LayoutMemo are not refreshed by this
// call.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Node> nodes;
    Collect(root->gameObject(), nodes);
    Pass(nodes);
}

namespace {

void Pass(std::vector<Node>& nodes) {
    // A nested pass over a subtree puts back what the outer pass had set.
    std::vector<const std::vector<ILayoutElement*>*> outer;
    outer.reserve(nodes.size());
    for (auto& n : nodes) {
        outer.push_back(n.rt->layoutPassElements);
        // This pointer refers into the node vector, so the vector must not grow or move until the
        // outer pointers are put back at the end.
        n.rt->layoutPassElements = &n.elements;
    }
    // The flag is shared by all rectangles. Saving it keeps a nested pass from clearing it while
    // the outer pass is still placing.
    bool wasDriving = RectTransform::drivingLayout();
    RectTransform::drivingLayout() = true;
    SyncAll(nodes);
    // Backwards, so children have their sizes ready before a parent group adds them up. The
    // decrement inside the condition makes the unsigned index stop after 0 without wrapping.
    for (size_t i = nodes.size(); i-- > 0;)
        for (auto* e : nodes[i].elements) e->CalculateLayoutInputHorizontal();
    // Forwards, so a parent has set a child's width before that child's own controllers divide it.
    for (auto& n : nodes)
        for (auto* c : n.controllers) c->SetLayoutHorizontal();
    // Runs after the widths are placed because heights can depend on them: a flexible grid counts
    // its columns from its current width to find its rows.
    for (size_t i = nodes.size(); i-- > 0;)
        for (auto* e : nodes[i].elements) e->CalculateLayoutInputVertical();
    for (auto& n : nodes)
        for (auto* c : n.controllers) c->SetLayoutVertical();
    SyncAll(nodes);
    RectTransform::drivingLayout() = wasDriving;
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i].rt->layoutPassElements = outer[i];
}

// The settings of the controllers the toolkit has; false for any other kind.
bool ReadController(ILayoutController* c, std::vector<float>& out) {
    // Turns settings of mixed types into floats so that numbers, flags and enum values fit in one
    // comparable sequence.
    auto put = [&out](auto... v) { (out.push_back(static_cast<float>(v)), ...); };
    if (auto* g = ui::FastCast<LayoutGroup>(c)) {
        put(g->padding.left, g->padding.right, g->padding.top, g->padding.bottom, static_cast<int>(g->childAlignment));
        if (auto* h = ui::FastCast<HorizontalOrVerticalLayoutGroup>(c)) {
            put(h->spacing, h->childForceExpandWidth, h->childForceExpandHeight, h->childControlWidth,
                h->childControlHeight, h->reverseArrangement);
            return true;
        }
        if (auto* grid = ui::FastCast<GridLayoutGroup>(c)) {
            put(static_cast<int>(grid->startCorner), static_cast<int>(grid->startAxis), grid->cellSize.x,
                grid->cellSize.y, grid->spacing.x, grid->spacing.y, static_cast<int>(grid->constraint),
                grid->constraintCount);
            return true;
        }
        // A group of another kind may have settings this function cannot see. Returning false
        // keeps the memo invalid, so the layout is not taken as unchanged.
        return false;
    }
    if (auto* f = ui::FastCast<ContentSizeFitter>(c)) {
        put(static_cast<int>(f->horizontalFit), static_cast<int>(f->verticalFit));
        return true;
    }
    if (auto* a = ui::FastCast<AspectRatioFitter>(c)) {
        put(static_cast<int>(a->aspectMode), a->aspectRatio);
        return true;
    }
    return false;
}

}  // namespace

namespace ui {

void LayoutMemo::Rebuild(RectTransform* root) {
    nodes_.clear();
    root_ = root;
    // A null root gives an empty node list: the pass does nothing, Read succeeds with no values,
    // and Holds then reports true.
    if (root) Collect(root->gameObject(), nodes_);
    Pass(nodes_);
    values_.clear();
    // The values are read after the pass because groups report the totals that the pass has just
    // computed. Reading them earlier would store the old totals and make the next check fail.
    valid_ = Read(values_);
}

// Reads the stored nodes again and compares. The pointers in those nodes must still be valid, so
// this relies on the hierarchy and its components being as they were at the last Rebuild.
bool LayoutMemo::Holds() const {
    if (!valid_) return false;
    now_.clear();
    if (!Read(now_) || now_.size() != values_.size()) return false;
    // Bit for bit: a NaN read twice is no change, and -0 against 0 is one.
    return now_.empty() || std::memcmp(now_.data(), values_.data(), now_.size() * sizeof(float)) == 0;
}

bool LayoutMemo::Read(std::vector<float>& out) const {
    for (const Node& n : nodes_) {
        for (const ILayoutElement* e : n.elements) {
            // Seven floats per element. Their order has no meaning beyond being the same in both
            // readings, since they are compared by position.
            out.insert(out.end(), {e->minWidth(), e->preferredWidth(), e->flexibleWidth(), e->minHeight(),
                                   e->preferredHeight(), e->flexibleHeight(),
                                   static_cast<float>(e->layoutPriority())});
        }
        for (const ILayoutIgnorer* ig : n.ignorers) out.push_back(ig->ignoreLayout() ? 1.0f : 0.0f);
        for (ILayoutController* c : n.controllers)
            if (!ReadController(c, out)) return false;
    }
    return true;
}

}  // namespace ui

// The argument is not used: whichever rectangle is passed, the same general request is made.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) { ui::MarkLayoutDirty(); }

// Enabling or disabling changes which components Collect picks up. Holds rereads the stored nodes
// without checking the enabled state, so the change has to be announced here.
void LayoutElement::OnEnable() { ui::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { ui::MarkLayoutDirty(); }

// --- groups -------------------------------------------------------------------------------------

void LayoutGroup::OnEnable() { ui::MarkLayoutDirty(); }
void LayoutGroup::OnDisable() { ui::MarkLayoutDirty(); }

// Gathers the direct children that take part, in sibling order. The list is built in the
// horizontal size step and reused by the later steps of the pass.
void LayoutGroup::CollectChildren() {
    children_.clear();
    SceneObject* o = gameObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* c = o->GetChild(i);
        if (!c->activeInHierarchy()) continue;
        auto* rt = ui::FastCast<RectTransform>(c->transform());
        if (!rt) continue;
        bool ignored = false;
        for (auto& comp : c->components()) {
            auto* ig = ui::FastCast<ILayoutIgnorer>(comp.get());
            // One enabled ignorer that says yes is enough to leave the child out; a disabled one
            // has no say.
            ignored = ignored || (ig && Counts(comp.get()) && ig->ignoreLayout());
        }
        if (!ignored) children_.push_back(rt);
    }
}

// Derived groups call this before computing their horizontal totals, since those totals are made
// from the list it fills.
void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
}

// Gives the distance from the left or top edge. With width 200, padding 10 on both sides, content
// 100 and alignment 0.5, the surplus is 80 and the start is 10 + 40 = 50. Content that is too
// large makes the surplus negative: at 220 the start is 10 - 20 = -10, so it spills over equally
// on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform()->rect().size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax();
    // Both anchors meet on the left edge, or on the top edge since y grows upwards. With the
    // anchors together, sizeDelta is the actual size on this axis, which the next steps rely on.
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child->SetAnchorMin(aMin);
    child->SetAnchorMax(aMax);
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    // Comes after the size is stored, because the overload reads it back from sizeDelta to work
    // out the pivot offset.
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax();
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child->SetAnchorMin(aMin);
    child->SetAnchorMax(aMax);
    float size = child->sizeDelta()[axis];
    Vector2 ap = child->anchoredPosition();
    // Converts an edge distance into a pivot position. For pos 10, size 40 and pivot 0.5, x
    // becomes 10 + 20 = 30 and y becomes -10 - 20 = -30; y is negated because pos counts
    // downwards.
    ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1.0f - child->pivot()[axis]);
    child->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                 float& min, float& pref, float& flex) const {
    if (!control) {
        // An uncontrolled child keeps its present size, so minimum and preferred are equal and
        // squeezing has no effect on its slot.
        min = pref = child->sizeDelta()[axis];
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion guarantees a share of at least 1 and leaves larger weights alone: 0 becomes
    // 1, while 3 stays 3.
    if (expand) flex = std::max(flex, 1.0f);
}

// Along the stacking direction the children add up; across it the largest one decides. Three
// children with minimum 50, spacing 10 and total padding 20 give 20 + 3 * 60 - 10 = 190 along, but
// 70 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when this axis runs across the stack: the height of a horizontal group or the width of
    // a vertical one.
    bool alongOther = isVertical != (axis == 1);
    for (RectTransform* child : children_) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a spacing after each child, one more than there are gaps. With no children
    // nothing was added, so the total must stay at the padding.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    // Preferred is kept at or above the minimum because SetChildrenAlongAxis interpolates from one
    // to the other.
    SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->rect().size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOther = isVertical != (axis == 1);
    // A copy is reversed so that children_ keeps its sibling order for the other axis and for
    // later callers.
    std::vector<RectTransform*> order = children_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());
    if (alongOther) {
        float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : order) {
            float min, pref, flex;
            ChildSizes(child, axis, control, expand, min, pref, flex);
            float required = std::clamp(inner, min, flex > 0 ? size : std::max(min, pref));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // An uncontrolled child is aligned within its slot: a slot of 100, a child of 60
                // and alignment 0.5 shift it by 20.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexMultiplier = 0;
    // The total already includes padding, so this is the space left once the children have their
    // preferred sizes.
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With nothing flexible, the whole block is moved by the alignment; GetStartOffset adds
        // the padding itself, so it is taken off here. Otherwise the flexible children use up the
        // surplus and the row starts at the padding: a surplus of 100 over a total weight of 2
        // gives 50 per unit.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink in proportion. With size 150 between totals 100
    // and 200 the factor is 0.5, so a child of 40 to 80 gets 60. Below the minimum total it stays
    // 0 and the children overflow. Equal totals are skipped to avoid dividing by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : order) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, min, pref, flex);
        // The flexible term is nonzero only with a surplus, and then the first part already equals
        // the preferred size, so growing and shrinking do not mix.
        float childSize = min + (pref - min) * minMaxLerp + flex * itemFlexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still
        // occupies the space allotted to it.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Uses the children_ list gathered in the horizontal step, so that step must have run first.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

// --- grid ---------------------------------------------------------------------------------------

namespace {
// Rounds up: 7 items in lines of 3 need 3 lines. A divisor of zero or less gives 0 instead of a
// division fault.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
int FitCount(float available, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // A row of n cells has n - 1 gaps, so one extra spacing on the available side makes the
    // division come out even: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The
    // small addition stops rounding error from losing a cell that fits exactly, and at least one
    // cell is reported.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(children_.size());
    int minCols = 1, prefCols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minCols = prefCols = CeilDiv(n, constraintCount);
    } else {
        // Aims at a roughly square grid: 10 children prefer 4 columns. The minimum stays at one
        // column because the rest can wrap into more rows.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
    // 10 take 320 plus padding. The -1 means the grid expresses no flexible size.
    SetTotals(0, pad + (cellSize.x + spacing.x) * minCols - spacing.x,
              pad + (cellSize.x + spacing.x) * prefCols - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(children_.size());
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
    } else {
        // This is the width left by the horizontal placement sweep, which lets the height follow
        // from the wrapping at that width.
        float width = rectTransform()->rect().width;
        int cols = FitCount(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        rows = CeilDiv(n, cols);
    }
    float v = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
    SetTotals(1, v, v, -1);
}

// Gives the capacity of the grid, which may exceed what the children fill; SetCellsAlongAxis trims
// it. A fixed count on one axis derives the other from the number of children, while the flexible
// mode derives both from the rectangle.
void GridLayoutGroup::CellCounts(int& x, int& y) const {
    int n = static_cast<int>(children_.size());
    Rect r = rectTransform()->rect();
    if (constraint == Constraint::FixedColumnCount) {
        x = constraintCount;
        y = n > 0 ? CeilDiv(n, x) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        y = constraintCount;
        x = n > 0 ? CeilDiv(n, y) : 1;
    } else {
        x = FitCount(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        y = FitCount(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(children_.size());
    if (n == 0) return;
    int cx, cy;
    CellCounts(cx, cy);
    // Relies on the order of the Corner values: the remainder selects right and the quotient
    // selects lower. LowerLeft is 2, giving 0 and 1. Reordering the enum would change the corners.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMain = std::max(1, cx);
        // Limits the block to cells in use, so alignment acts on the visible content: room for 5
        // columns but 3 children counts as 3.
        actualX = std::clamp(cx, 1, n);
        actualY = std::clamp(cy, 1, CeilDiv(n, perMain));
    } else {
        perMain = std::max(1, cy);
        actualY = std::clamp(cy, 1, n);
        actualX = std::clamp(cx, 1, CeilDiv(n, perMain));
    }
    float required[2] = {actualX * cellSize.x + (actualX - 1) * spacing.x,
                         actualY * cellSize.y + (actualY - 1) * spacing.y};
    float start = GetStartOffset(axis, required[axis]);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            // Fills one line before the next. With 3 per line, child 5 lands in column 2, row 1
            // here, and in column 1, row 2 when the start axis is vertical.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index for a right-hand or lower start: in a block of 3 columns, column 0
        // becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        int p = axis == 0 ? px : py;
        SetChildAlongAxis(children_[static_cast<size_t>(i)], axis,
                          start + (cellSize[axis] + spacing[axis]) * static_cast<float>(p), cellSize[axis]);
    }
}

// --- fitters ------------------------------------------------------------------------------------

void ContentSizeFitter::OnEnable() { ui::MarkLayoutDirty(); }
void ContentSizeFitter::OnDisable() { ui::MarkLayoutDirty(); }

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    // The sizes come from the elements on this same object, for instance a group's totals, which
    // the preceding size sweep has brought up to date.
    auto* rt = static_cast<RectTransform*>(transform());
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void AspectRatioFitter::OnEnable() { ui::MarkLayoutDirty(); }
void AspectRatioFitter::OnDisable() { ui::MarkLayoutDirty(); }

void AspectRatioFitter::SetLayoutHorizontal() {
    auto* rt = static_cast<RectTransform*>(transform());
    if (aspectMode == AspectMode::HeightControlsWidth)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
}

void AspectRatioFitter::SetLayoutVertical() {
    auto* rt = static_cast<RectTransform*>(transform());
    // The width is already settled for this pass. A zero ratio leaves the rectangle alone instead
    // of dividing by it.
    if (aspectMode == AspectMode::WidthControlsHeight && aspectRatio != 0) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
        return;
    }
    if (aspectMode != AspectMode::FitInParent && aspectMode != AspectMode::EnvelopeParent) return;
    Vector2 parent = rt->parentRect().size();
    if (aspectRatio <= 0 || parent.x <= 0 || parent.y <= 0) return;
    Vector2 size = parent;
    // Tells whether matching the parent's height leaves width to spare. For a 200 by 100 parent
    // and ratio 1, it does: fitting takes 100 by 100, inside the parent, while enveloping matches
    // the width and takes 200 by 200, covering it.
    bool widthLimited = parent.y * aspectRatio < parent.x;
    if (widthLimited == (aspectMode == AspectMode::FitInParent)) size.x = parent.y * aspectRatio;
    else size.y = parent.x / aspectRatio;
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::one);
    rt->SetAnchoredPosition(Vector2::zero);
    // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
    // size: 100 by 100 in a 200 by 100 parent is stored as -100, 0.
    rt->SetSizeDelta(size - parent);
}

}  // namespace eng
