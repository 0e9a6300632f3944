#pragma once
// Switching a list of scene objects on or off, for the model-object behaviours.
#include <vector>

#include "engine/core/objects/SceneObject.h"

namespace tomo {

// Activates or deactivates every object of the list that still exists. The list is a copy: the
// objects' enable and disable callbacks may change the list it came from.
inline void SetAllActive(std::vector<eng::Ref<eng::SceneObject>> objects, bool active) {
    for (const auto& ref : objects)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

}  // namespace tomo
