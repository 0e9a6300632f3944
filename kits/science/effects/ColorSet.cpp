/*
 * Writes a target colour, or just its alpha, into a renderer's material, from Start, from OnEnable
 * or by a direct call to SetColor.
 */
#include "kits/science/effects/ColorSet.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ColorSet, eng::Behaviour, fields(targetColor, targetRenderer, autoSet, alphaOnly, onEnable),
              methods(SetColor))

void ColorSet::SetColor() {
    eng::Renderer* r = targetRenderer.get();
    if (!r) return;
    const auto& mat = r->material();
    eng::Color c = targetColor;
    if (alphaOnly) {
        c = mat->color();
        c.a = targetColor.a;
    }
    mat->SetColor(c);
}

void ColorSet::Start() {
    if (!targetRenderer) targetRenderer = GetComponent<eng::Renderer>();
    if (autoSet) SetColor();
}

// An empty targetRenderer is filled in by Start, so enabling the component before that sets
// nothing.
void ColorSet::OnEnable() {
    if (targetRenderer && onEnable) SetColor();
}

}  // namespace tomo
