/*
 * Flattens the hierarchy under each root canvas into draw items, parents before children.
 * CollectDrawList settles the layout, takes the sorted canvases and appends the items of each.
 * CollectCanvas prepares the starting state, and Walk descends from there, handing world matrix,
 * alpha, clipping and mask depth down in a WalkState. CollectCanvas doesn't run the layout itself,
 * so its callers do that first.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/Cast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"

namespace eng::ui {

namespace {

struct WalkState {
    Canvas* root;
    bool overlay;
    Matrix4x4 parentWorld;
    bool clipped = false;
    Rect clip;
    int maskDepth = 0;
    float alpha = 1;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give an empty one, not a negative size: 0..10 and 20..30 become
    // 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// `st` is taken by value, so changes made here reach the children but not the siblings.
void Walk(SceneObject* o, WalkState st, std::vector<DrawItem>& out) {
    if (!o->activeInHierarchy()) return;
    if (auto* rt = FastCast<RectTransform>(o->transform())) rt->SyncPosition();
    Transform* t = o->transform();
    Matrix4x4 world = st.parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    for (auto& c : o->components()) {
        Component* comp = c.get();
        // All components are read before the item is built, so a group also fades a graphic on its
        // own object, whatever their order. Alphas multiply down the tree, 0.5 under 0.5 giving
        // 0.25, unless ignoreParentGroups starts afresh.
        if (auto* g = FastCast<CanvasGroup>(comp); g && g->enabled())
            st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        if (!graphic) graphic = FastCast<Graphic>(comp);
        if (!mask) mask = FastCast<Mask>(comp);
        if (!rectMask) rectMask = FastCast<RectMask2D>(comp);
    }
    bool masking = mask && mask->enabled();
    if (Graphic* g = graphic; g && g->enabled()) {
        DrawItem item;
        item.graphic = g;
        item.canvas = st.root;
        item.overlay = st.overlay;
        item.sortingOrder = st.root->sortingOrder;
        item.depth = static_cast<int>(out.size());
        item.localToWorld = world;
        item.color = g->tintColor();
        item.color.a *= st.alpha;
        item.clipped = st.clipped;
        item.clipRect = st.clip;
        // A mask's own graphic has the same depth as its children: 1 for an outermost mask, 2 for
        // one nested in it.
        item.maskDepth = st.maskDepth + (masking ? 1 : 0);
        item.isMaskGraphic = masking;
        item.hiddenMaskGraphic = masking && !mask->showMaskGraphic;
        out.push_back(item);
    }
    if (masking) ++st.maskDepth;
    // Comes after the item is pushed, so a RectMask2D clips the children but not the graphic on
    // its own object.
    if (RectMask2D* rm = rectMask; rm && rm->enabled()) {
        Rect r = rm->clipRect();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    st.parentWorld = world;
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), st, out);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvases())
        if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // Overlay canvases sort last and so end up on top.
        if (ao != bo) return bo;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial() < b->enableSerial();
    });
    return roots;
}

void CollectCanvas(Canvas* root, std::vector<DrawItem>& out) {
    WalkState st{root, root->renderMode == RenderMode::ScreenSpaceOverlay, Matrix4x4::identity, false, Rect{}, 0, 1};
    SceneObject* o = root->gameObject();
    // Walk multiplies local matrices only, so anything above the root canvas must be included
    // here.
    if (Transform* p = o->transform()->parent()) st.parentWorld = p->localToWorldMatrix();
    size_t start = out.size();
    std::vector<DrawItem> items;
    Walk(o, st, items);
    // Walk numbers its own list from 0; the shift makes depth the index in `out`, even if that
    // already held items.
    for (auto& i : items) i.depth += static_cast<int>(start);
    out.insert(out.end(), items.begin(), items.end());
}

std::vector<DrawItem> CollectDrawList() {
    EnsureLayout();
    std::vector<DrawItem> out;
    for (Canvas* c : CanvasesInDrawOrder()) {
        // A fresh list for each canvas lets its depths start at 0.
        std::vector<DrawItem> items;
        CollectCanvas(c, items);
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

}  // namespace eng::ui
