/*
 * Keeps a layered record of material changes for one part and makes the renderer show the top
 * layer. A participant adds its change, which first takes out any entry it already has;
 * withdrawing an entry lifts off what lies above it, shows what remains and asks the lifted
 * participants to make their changes again. The public stack operations initialise first, so a
 * base entry is there before anything is pushed or popped.
 */
#include "objects/materials/MOMaterialHandler.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(MOMaterialHandler, eng::Behaviour)

MOMaterialHandler& MOMaterialHandler::Of(eng::SceneObject& part) {
    auto* handler = part.GetComponent<MOMaterialHandler>();
    return handler ? *handler : *part.AddComponent<MOMaterialHandler>();
}

std::shared_ptr<eng::Texture> MOMaterialHandler::MainTextureOf(eng::SceneObject& part) {
    auto* renderer = part.GetComponent<eng::Renderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    return material ? material->mainTexture() : nullptr;
}

// The base is a copy, so the renderer stops showing the shared material it came with. A part with
// no renderer or material gets a copy of the default material, which keeps the stack non-empty
// even when nothing can be shown.
void MOMaterialHandler::Initialize() {
    if (initialized) return;
    initialized = true;
    matChanges.clear();
    eng::Renderer* renderer = GetComponent<eng::Renderer>();
    myRenderer = renderer;
    std::shared_ptr<eng::Material> current = renderer ? renderer->sharedMaterial() : nullptr;
    auto base = std::make_shared<eng::Material>(current ? *current : *eng::Material::defaultMaterial());
    matChanges.push_back({this, base});
    Show(base);
}

void MOMaterialHandler::AddMaterialChange(const MaterialChanges& change) {
    Initialize();
    // An incomplete change is ignored before the removal below, so the changer's earlier entry
    // stays as it was.
    if (!change.changer || !change.result) return;
    // Removing first keeps one entry per changer. Entries above the old one are made again beneath
    // the new change, whose result is then shown exactly as passed in.
    RemoveMaterialChange(change.changer.get());
    matChanges.push_back(change);
    Show(change.result);
}

// With base, A, B, C and B withdrawn, C is set aside and B dropped, A's result is shown, and C is
// then made again on top of A.
void MOMaterialHandler::RemoveMaterialChange(IMaterialChanger* changer) {
    Initialize();
    if (!Holds(changer)) return;
    // Entries above the changer's are set aside, top first; the base is never looked at.
    std::vector<MaterialChanges> held;
    while (matChanges.size() >= 2) {
        MaterialChanges top = matChanges.back();
        matChanges.pop_back();
        if (top.changer.get() == changer) break;
        held.push_back(std::move(top));
    }
    // This comes before the redo because RedoChanges is promised the material that the part shows
    // at that moment.
    Show(matChanges.back().result);
    RedoHeld(held);
}

std::shared_ptr<eng::Material> MOMaterialHandler::UndoChangesAndGetCurrent(IMaterialChanger* changer) {
    RemoveMaterialChange(changer);
    // The withdrawal is real, not a preview: the changer must add its change again to bring it
    // back. back() is valid because the base is never popped.
    return matChanges.back().result;
}

std::shared_ptr<eng::Material> MOMaterialHandler::RedoChanges(const MaterialChanges&,
                                                              const std::shared_ptr<eng::Material>& orig,
                                                              eng::SceneObject*) {
    return orig;
}

// Above the base only: the base is never withdrawn.
bool MOMaterialHandler::Holds(IMaterialChanger* changer) const {
    if (!changer || matChanges.empty()) return false;
    return std::any_of(matChanges.begin() + 1, matChanges.end(),
                       [&](const MaterialChanges& c) { return c.changer.get() == changer; });
}

void MOMaterialHandler::Show(const std::shared_ptr<eng::Material>& material) {
    if (eng::Renderer* renderer = myRenderer.get()) renderer->SetMaterial(material);
}

// The held entries are made again from the one that lay lowest. An entry whose changer is gone is
// dropped: nothing could withdraw it any more.
void MOMaterialHandler::RedoHeld(std::vector<MaterialChanges>& held) {
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        IMaterialChanger* changer = it->changer.get();
        if (!changer) continue;
        std::shared_ptr<eng::Material> redone = changer->RedoChanges(*it, matChanges.back().result, gameObject());
        // A participant that returns nothing keeps its entry, showing the material below it, so it
        // can still withdraw later.
        if (!redone) redone = matChanges.back().result;
        matChanges.push_back({it->changer, redone});
        Show(redone);
    }
}

}  // namespace tomo
