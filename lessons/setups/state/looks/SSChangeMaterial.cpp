/*
 * Entering and leaving both write through Put, which looks up the renderer's slot anew on each
 * call, so no slot pointer is kept between steps. EnterStep stores the slot's material in orig
 * before writing, and saved_ allows ExitStep one restore per save.
 */
#include "lessons/setups/state/looks/SSChangeMaterial.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

TOMO_REGISTER(StepMaterialSetup, void, fields(renderer, mat, materialIndex))
TOMO_REGISTER(SSChangeMaterial, StepSetupObj, fields(setup), methods(EnterStep, ExitStep))

bool SSChangeMaterial::Put(const std::shared_ptr<eng::Material>& m) {
    std::shared_ptr<eng::Material>* slot = MaterialSlot(setup.renderer.get(), setup.materialIndex);
    if (!slot) {
        badSlot_("SSChangeMaterial on " + name() + ": no material slot " + std::to_string(setup.materialIndex));
        return false;
    }
    *slot = m;
    return true;
}

void SSChangeMaterial::EnterStep() {
    // Saved only on an entry after a leaving: an entry without one keeps the value to restore.
    std::shared_ptr<eng::Material>* slot = MaterialSlot(setup.renderer.get(), setup.materialIndex);
    // Without a slot nothing is marked as saved, so ExitStep returns early. saved_ decides this
    // rather than orig, because an empty slot is also a value to restore.
    if (slot && !saved_) {
        orig = *slot;
        saved_ = true;
    }
    Put(setup.mat);
}

void SSChangeMaterial::ExitStep() {
    if (!saved_) return;
    saved_ = false;
    Put(orig);
}

std::string SSChangeMaterial::DebugState() const {
    return std::string("orig=") + (orig ? orig->name : "-") + (saved_ ? " (to restore)" : "");
}

}  // namespace tomo
