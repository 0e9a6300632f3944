/*
 * Adapts the interface to the screen's orientation once, in Start: one component replaces a
 * rectangle's anchors and offsets on a portrait screen, the other shows or hides a canvas group.
 */
#include "panels/layout/OrientationLayouts.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/layout/SizeCopiers.h"

namespace tomo {

TOMO_REGISTER(UIChangeRectTransformWhenVertical, eng::Behaviour, fields(minAnchor, maxAnchor, minOffset, maxOffset))
TOMO_REGISTER(ShowCanvasOnlyInVertical, eng::Behaviour, fields(onlyInVertical, myCanvasGroup))

void UIChangeRectTransformWhenVertical::Start() {
    eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
    if (!rt || !IsPortraitScreen()) return;
    // Offsets are measured from the anchors, so the anchors are set first.
    rt->SetAnchorMin(minAnchor);
    rt->SetAnchorMax(maxAnchor);
    rt->SetOffsetMin(minOffset);
    rt->SetOffsetMax(maxOffset);
}

bool ShowCanvasOnlyInVertical::ShownOn(int width, int height) const {
    // On a 1080 by 1920 screen a group with onlyInVertical shows and one without it hides.
    return onlyInVertical ? height > width : width > height;
}

std::string ShowCanvasOnlyInVertical::DebugState() const {
    const eng::CanvasGroup* g = myCanvasGroup.get();
    // An empty string means there is no canvas group.
    return g ? (g->alpha > 0 ? "shown" : "hidden") : "";
}

void ShowCanvasOnlyInVertical::Start() {
    if (!myCanvasGroup) myCanvasGroup = GetComponent<eng::CanvasGroup>();
    eng::CanvasGroup* g = myCanvasGroup.get();
    if (!g) return;
    bool shown = ShownOn(eng::Screen::width(), eng::Screen::height());
    g->alpha = shown ? 1.f : 0.f;
    // Alpha affects only the drawing; these two flags keep a hidden group from taking clicks.
    g->interactable = shown;
    g->blocksRaycasts = shown;
}

}  // namespace tomo
