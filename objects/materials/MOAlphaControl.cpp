/*
 * Switches a model object between a transparent and an opaque look by adding and removing one
 * material change per part on that part's MOMaterialHandler. Prepare runs once and fills looks
 * with each part, its handler and its own transparent material. ShowTransparent recolours and adds
 * those materials, ShowOpaque removes them again, and RedoChanges hands out the same material
 * recoloured for a new base. The alpha flag is the state that ShowTransparent and ToggleAlpha
 * read.
 */
#include "objects/materials/MOAlphaControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/effects/AlterMaterialRenderQueue.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/materials/ModelParts.h"

namespace tomo {

TOMO_REGISTER(MOAlphaControl, MOMenuBehaviour,
              fields(alphableMeshes, alphaForTransparent, addAlphablesAutomatically, renderQueuePushback, alpha,
                     alphaMaterialToUse),
              methods(ShowTransparent, ShowOpaque, ToggleAlpha, AddEveryone))

void MOAlphaControl::Prepare() {
    if (prepared) return;
    // Set before the work, so a call that comes back in while the parts or the menu are being set
    // up returns at once.
    prepared = true;
    PrepareParts();
    BuildMenu();
}

void MOAlphaControl::PrepareParts() {
    if (addAlphablesAutomatically) AddModelParts(alphableMeshes, *gameObject(), {PartKind::Mesh});
    for (auto& listed : alphableMeshes) {
        eng::SceneObject* part = listed.get();
        // Skips empty entries and parts that already have a look, so a part listed twice gets one
        // material and one change.
        if (!part || Find(part)) continue;
        std::shared_ptr<eng::Material> material;
        if (alphaMaterialToUse) {
            // A copy for each part, because MakeTransparent writes the part's own colour into it;
            // a shared one would show every part in the last colour.
            material = std::make_shared<eng::Material>(*alphaMaterialToUse);
        } else {
            material = std::make_shared<eng::Material>("Custom/UnlitTransparent");
            material->SetMainTexture(MOMaterialHandler::MainTextureOf(*part));
        }
        looks.push_back({part, &MOMaterialHandler::Of(*part), std::move(material)});
    }
    if (looks.empty()) eng::Log::Warning("No alphables found for " + gameObject()->name);
}

void MOAlphaControl::BuildMenu() {
    Init();
    if (interactable) {
        CreateButton("Show_Alpha", [this] { ShowTransparent(); }, "ObjectCutted");
        CreateButton("Show_Opaque", [this] { ShowOpaque(); }, "IconObject");
    }
    SetupMenu("Alpha", nullptr, true);
}

void MOAlphaControl::ShowTransparent() {
    Prepare();
    if (alpha) {
        ShowOpaque();
        return;
    }
    for (PartLook& look : looks) MakeTransparent(look);
    alpha = true;
}

// The transparent look takes the colour of what the part shows without it.
void MOAlphaControl::MakeTransparent(PartLook& look) {
    MOMaterialHandler* handler = look.handler.get();
    eng::SceneObject* part = look.part.get();
    if (!handler || !part) return;
    eng::Color c = handler->UndoChangesAndGetCurrent(this)->color();
    look.material->SetColor({c.r, c.g, c.b, alphaForTransparent});
    // The shift is added to the material's present queue, so it may happen only once: a shift of
    // -10 applied at two showings would move it by -20.
    if (!look.queueMoved) {
        look.queueMoved = true;
        if (int shift = QueueShift(*part)) look.material->SetRenderQueue(look.material->renderQueue() + shift);
    }
    handler->AddMaterialChange({this, look.material});
}

// A positive shift would draw the part over the interface; the render-queue component treats it
// as 0, and so does this before that component has started.
int MOAlphaControl::QueueShift(eng::SceneObject& part) const {
    // A non-zero field wins as it stands; only the component's value is cut, so there -10 stays
    // -10 and 5 gives 0.
    if (renderQueuePushback != 0) return renderQueuePushback;
    auto* alter = part.GetComponent<AlterMaterialRenderQueue>();
    return alter ? std::min(alter->pushBackInQueueBy, 0) : 0;
}

void MOAlphaControl::ShowOpaque() {
    Prepare();
    for (PartLook& look : looks)
        if (MOMaterialHandler* handler = look.handler.get()) handler->RemoveMaterialChange(this);
    alpha = false;
}

void MOAlphaControl::ToggleAlpha() {
    if (alpha)
        ShowOpaque();
    else
        ShowTransparent();
}

void MOAlphaControl::AddEveryone() {
    eng::SceneObject* self = gameObject();
    self->Walk([&](eng::SceneObject* o) {
        if (o != self && IsPartName(o->name, PartKind::Mesh)) alphableMeshes.emplace_back(o);
        return true;
    });
}

std::shared_ptr<eng::Material> MOAlphaControl::RedoChanges(const MaterialChanges& changes,
                                                           const std::shared_ptr<eng::Material>& orig,
                                                           eng::SceneObject* target) {
    PartLook* look = Find(target);
    if (!look) {
        eng::Log::Error("Asked to redo changes to an object I do not control!");
        return orig;
    }
    if (!orig) return orig;
    eng::Color c = orig->color();
    float a = changes.result ? changes.result->color().a : alphaForTransparent;
    // Colour from the new base, alpha from the earlier result: a base of (1, 0, 0, 1) and a result
    // alpha of 0.5 give (1, 0, 0, 0.5).
    look->material->SetColor({c.r, c.g, c.b, a});
    return look->material;
}

MOAlphaControl::PartLook* MOAlphaControl::Find(eng::SceneObject* part) {
    // The part of a look can itself read as null, so a null argument must match nothing.
    for (PartLook& look : looks)
        if (part && look.part.get() == part) return &look;
    return nullptr;
}

}  // namespace tomo
