#include "objects/materials/MOHighlight.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/materials/ModelParts.h"

namespace tomo {

TOMO_REGISTER(MOHighlight, MOHighlighter, fields(keepAlpha), methods(HighlightGroupsWithHex, UnhighlightGroups))

void MOHighlight::CollectParts() { AddModelParts(highlightObjects, *gameObject(), {PartKind::Highlight}); }

std::string MOHighlight::PartNameWords() const { return std::string("\"") + PartWord(PartKind::Highlight) + "\""; }

// The working alpha starts as the colour's own and, with keepAlpha, follows each material that
// has a main colour, so a material without one takes the alpha of the material before it.
eng::Color MOHighlight::ShowHighlight(eng::Color c) {
    float alpha = c.a;
    for (eng::SceneObject* part : Parts()) {
        part->SetActive(true);
        auto* renderer = part->GetComponent<eng::Renderer>();
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            if (keepAlpha && material->HasProperty("_Color")) alpha = material->color().a;
            eng::Color shown = keepAlpha ? eng::Color{c.r, c.g, c.b, alpha} : c;
            material->SetColor("_Color", shown);
            material->SetColor("_OutlineColor", shown);
        }
    }
    return c;
}

void MOHighlight::HideHighlight() {
    for (eng::SceneObject* part : Parts()) part->SetActive(false);
}

}  // namespace tomo
