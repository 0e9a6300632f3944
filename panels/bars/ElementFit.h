#pragma once
// Sizing steps shared by the breadcrumb elements. They run every frame, so each touches a
// rectangle only when its value changes: an unchanged strip needs no new layout.
#include <cmath>

#include "engine/core/objects/Component.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo::fit {

// The text inset by its padding within its element.
inline void Insets(eng::RectTransform* text, float left, float bottom, float right, float top) {
    if (!text) return;
    eng::Vector2 min{left, bottom}, max{-right, -top};
    if (text->offsetMin() != min) text->SetOffsetMin(min);
    if (text->offsetMax() != max) text->SetOffsetMax(max);
}

// The element's width (with its current anchors) and its layout element's preferred and
// minimum widths. With both horizontal anchors at one point the width is the size delta alone:
// it is read and set without the parent's rectangle, since reading a rectangle while the layout
// is dirty lays out every canvas, and a strip of many elements would do that once per element.
inline void Width(eng::RectTransform* element, eng::LayoutElement* layout, float width) {
    if (element && element->anchorMin().x == element->anchorMax().x) {
        const eng::Vector2 size = element->sizeDelta();
        if (std::fabs(size.x - width) > 1e-4f) element->SetSizeDelta({width, size.y});
    } else if (element && std::fabs(element->rect().width - width) > 1e-4f) {
        element->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width);
    }
    if (layout) layout->preferredWidth_ = layout->minWidth_ = width;
}

// The screen's size in the units of the canvas the component is drawn on. A canvas scaler makes
// those differ from pixels; a share of the screen given in pixels would be scaled again.
inline eng::Vector2 ScreenInUnits(const eng::Component* c) {
    return eng::Canvas::ScreenSizeInUnits(c ? c->gameObject() : nullptr);
}

// The same for a component asking every frame: the root canvas is kept while it stays the root
// above the component (alive, enabled, an ancestor, at the top of its tree), so the search up the
// parents runs only when that changes. The scale is read each time: a scaler may change it.
class ScreenUnits {
public:
    eng::Vector2 Of(const eng::Component* c) {
        const eng::SceneObject* o = c ? c->gameObject() : nullptr;
        if (!Valid(o)) root_ = eng::Canvas::RootCanvasOf(o);
        return eng::Canvas::ScreenSizeInUnitsOf(root_.get());
    }

private:
    bool Valid(const eng::SceneObject* o) const {
        eng::Canvas* root = root_.get();
        if (!o || !root || !root->isActiveAndEnabled()) return false;
        const eng::SceneObject* top = root->gameObject();
        return top->parent() == nullptr && o->IsChildOf(top);
    }
    eng::Ref<eng::Canvas> root_;
};

}  // namespace tomo::fit
