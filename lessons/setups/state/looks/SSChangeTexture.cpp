/*
 * Changes the main texture on the material object found in the slot; the slot itself keeps its
 * material. TakeOriginal runs at load and again at each entry, but only its first success counts,
 * so originalTexture is never replaced by newTexture on a later entry. taken_ stays set, so each
 * leaving writes the same original back.
 */
#include "lessons/setups/state/looks/SSChangeTexture.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(SSChangeTexture, StepSetupObj, fields(targetMesh, materialNumber, newTexture), methods(EnterStep, ExitStep))

eng::Material* SSChangeTexture::Slot(bool warn) {
    eng::SceneObject* o = targetMesh.get();
    std::shared_ptr<eng::Material>* slot = MaterialSlot(o ? o->GetComponent<eng::Renderer>() : nullptr, materialNumber);
    if (!slot || !*slot) {
        if (warn) badSlot_("SSChangeTexture on " + name() + ": no material slot " + std::to_string(materialNumber));
        return nullptr;
    }
    return slot->get();
}

void SSChangeTexture::TakeOriginal() {
    if (taken_) return;
    // Quiet lookup: a mesh or slot not there at load is no error yet, because EnterStep tries
    // again and warns through its own Slot call.
    if (eng::Material* m = Slot(false)) {
        originalTexture = m->mainTexture();
        taken_ = true;
    }
}

void SSChangeTexture::EnterStep() {
    TakeOriginal();  // a set-up configured after it was added takes it now
    if (eng::Material* m = Slot()) m->SetMainTexture(newTexture);
}

void SSChangeTexture::ExitStep() {
    if (!taken_) return;
    if (eng::Material* m = Slot()) m->SetMainTexture(originalTexture);
}

std::string SSChangeTexture::DebugState() const {
    if (!taken_) return "original=-";
    return "original=" + (originalTexture ? (originalTexture->path.empty() ? originalTexture->name : originalTexture->path)
                                          : std::string("none"));
}

}  // namespace tomo
