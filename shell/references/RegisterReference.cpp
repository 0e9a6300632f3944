/*
 * Enters objects in ReferenceManager through one shared step, RegisterOwner: the waking component
 * runs it for itself, then for the listed components that still exist, removing those as it goes.
 */
#include "shell/references/RegisterReference.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/references/ReferenceManager.h"

namespace tomo {

TOMO_REGISTER(RegisterReference, eng::Behaviour, fields(ID, registered, inactiveDependents))

void RegisterReference::RegisterOwner() {
    // Filled in before the flag is tested, so ID is set either way.
    if (ID.empty()) ID = gameObject()->name;
    if (registered) return;
    ReferenceManager::Register(ID, gameObject());
    registered = true;
}

void RegisterReference::Awake() {
    RegisterOwner();
    // Entries left empty in the scene, or whose component has gone, are skipped.
    for (const auto& dependent : inactiveDependents) {
        if (RegisterReference* other = dependent.get()) {
            other->RegisterOwner();
            eng::Destroy(other);
        }
    }
    eng::Destroy(this);
}

}  // namespace tomo
