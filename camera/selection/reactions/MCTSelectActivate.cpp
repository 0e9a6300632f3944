#include "camera/selection/reactions/MCTSelectActivate.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTSelectActivate, MCTargetBehaviour, fields(toActivate, toDeactivate))

namespace {

// Copies the list first: activating an object runs its code, which may change the lists.
void SetAll(std::vector<eng::Ref<eng::SceneObject>> objects, bool active) {
    for (const auto& ref : objects)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

}  // namespace

void MCTSelectActivate::Selected(MCam*) {
    SetAll(toActivate, true);
    SetAll(toDeactivate, false);
}

void MCTSelectActivate::Unselected(MCam*) {
    SetAll(toActivate, false);
    SetAll(toDeactivate, true);
}

}  // namespace tomo
