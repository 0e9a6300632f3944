#pragma once
// A model object to highlight in a step, and the calls the highlight set-ups make on its
// highlighters: the object-menu behaviours of the object that implement IMOHighlight.
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Color.h"

namespace tomo {

struct StepHighlightSetup {
    TOMO_RECORD(StepHighlightSetup)
    eng::Ref<eng::SceneObject> highlightable;
    eng::Color color = eng::Color::blue;
};

// On each highlighter of the object, in component order: Unhighlight() then Highlight(color), so
// a highlight already on in that colour stays on. An object without highlighters is left alone.
void HighlightModel(eng::SceneObject& model, eng::Color color);
// Unhighlight() on each highlighter of the object.
void UnhighlightModel(eng::SceneObject& model);

}  // namespace tomo
