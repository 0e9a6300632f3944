/*
 * Turns highlighting on or off for a model object by gathering weak handles to its menu behaviours
 * that implement IMOHighlight, then calling those that still exist.
 */
#include "lessons/setups/model/StepHighlightSetup.h"

#include <vector>

#include "engine/core/types/TypeBuilder.h"
#include "objects/materials/IMOHighlight.h"
#include "objects/menus/MOMenuBehaviour.h"

namespace tomo {

TOMO_REGISTER(StepHighlightSetup, void, fields(highlightable, color))

namespace {

// Collected before any call, so a highlighter that adds or removes components does not disturb
// the walk.
std::vector<eng::Ref<IMOHighlight>> Highlighters(eng::SceneObject& model) {
    std::vector<eng::Ref<IMOHighlight>> found;
    for (MOMenuBehaviour* b : model.GetComponents<MOMenuBehaviour>())
        if (auto* h = dynamic_cast<IMOHighlight*>(b)) found.emplace_back(h);
    return found;
}

}  // namespace

void HighlightModel(eng::SceneObject& model, eng::Color color) {
    for (const auto& h : Highlighters(model)) {
        // The handle is read again before each call because Unhighlight may destroy the
        // highlighter, and a pointer kept from the first read would then dangle.
        if (IMOHighlight* live = h.get()) live->Unhighlight();
        if (IMOHighlight* live = h.get()) live->Highlight(color);
    }
}

void UnhighlightModel(eng::SceneObject& model) {
    for (const auto& h : Highlighters(model))
        if (IMOHighlight* live = h.get()) live->Unhighlight();
}

}  // namespace tomo
