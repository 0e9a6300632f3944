/*
 * Shows a highlight by putting one recoloured material per part on that part's material-change
 * stack, and hides it by taking that change off again. MOHighlighter drives it: its Initialize
 * calls CollectParts and then PrepareParts, which fills looks, and its Highlight and Unhighlight
 * call ShowHighlight and HideHighlight. RedoChanges answers for the same looks, keeping the
 * highlight's colour while taking the alpha of the new base.
 */
#include "objects/materials/MOHighlightMesh.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/materials/ModelParts.h"

namespace tomo {

TOMO_REGISTER(MOHighlightMesh, MOHighlighter, fields(highlightMaterialToUse))

void MOHighlightMesh::CollectParts() {
    AddModelParts(highlightObjects, *gameObject(), {PartKind::Mesh, PartKind::Cutted, PartKind::Whole});
}

std::string MOHighlightMesh::PartNameWords() const {
    return std::string("\"") + PartWord(PartKind::Mesh) + "\", \"" + PartWord(PartKind::Cutted) + "\" or \"" +
           PartWord(PartKind::Whole) + "\"";
}

void MOHighlightMesh::PrepareParts() {
    // Initialize has removed repeats and empty entries by now, so each part gets exactly one look.
    // The material is the part's own because the alpha can differ from part to part.
    for (eng::SceneObject* part : Parts()) {
        std::shared_ptr<eng::Material> material;
        if (highlightMaterialToUse) {
            material = std::make_shared<eng::Material>(*highlightMaterialToUse);
        } else {
            material = std::make_shared<eng::Material>("Custom/UnlitTransparent");
            material->SetMainTexture(MOMaterialHandler::MainTextureOf(*part));
            material->name = "DynamicHighlightMaterial";
        }
        looks.push_back({part, &MOMaterialHandler::Of(*part), std::move(material)});
    }
}

// Opaque highlights draw opaque, others blended; a material given by the scene keeps its shader.
void MOHighlightMesh::Recolour(eng::Material& m, eng::Color c) const {
    m.SetColor(c);
    if (!highlightMaterialToUse) m.SetShader(c.a > 0.98f ? "Custom/UnlitDiffuse" : "Custom/UnlitTransparent");
}

// The working alpha is that of the first material beneath with a main colour, carried on to
// parts whose material has none.
eng::Color MOHighlightMesh::ShowHighlight(eng::Color c) {
    float alpha = c.a;
    for (PartLook& look : looks) {
        MOMaterialHandler* handler = look.handler.get();
        if (!handler) continue;
        // Taking off this highlighter's own change first makes the alpha read below that of the
        // base, not that of an earlier highlight.
        std::shared_ptr<eng::Material> current = handler->UndoChangesAndGetCurrent(this);
        if (current && current->HasProperty("_Color")) alpha = current->color().a;
        Recolour(*look.material, {c.r, c.g, c.b, alpha});
        handler->AddMaterialChange({this, look.material});
    }
    // MOHighlighter keeps this as highlightColor, so over a base alpha of 0.5 a request for (0, 0,
    // 1, 1) is remembered as (0, 0, 1, 0.5).
    return {c.r, c.g, c.b, alpha};
}

void MOHighlightMesh::HideHighlight() {
    for (PartLook& look : looks)
        if (MOMaterialHandler* handler = look.handler.get()) handler->RemoveMaterialChange(this);
}

std::shared_ptr<eng::Material> MOHighlightMesh::RedoChanges(const MaterialChanges& changes,
                                                            const std::shared_ptr<eng::Material>& orig,
                                                            eng::SceneObject* target) {
    // looks is empty until the set-up has run, and Find would then miss the part.
    Initialize();
    PartLook* look = Find(target);
    if (!look) {
        eng::Log::Error("Asked to redo changes to an object I do not control!");
        return orig;
    }
    if (!orig) return orig;
    eng::Color c = changes.result ? changes.result->color() : look->material->color();
    Recolour(*look->material, {c.r, c.g, c.b, orig->color().a});
    return look->material;
}

MOHighlightMesh::PartLook* MOHighlightMesh::Find(eng::SceneObject* part) {
    // The pointer leads into looks, which grows only in PrepareParts, so it stays valid once the
    // set-up is done.
    for (PartLook& look : looks)
        if (part && look.part.get() == part) return &look;
    return nullptr;
}

}  // namespace tomo
