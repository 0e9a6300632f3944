#pragma once
// Activity helpers shared by the switches: lists of objects where missing entries are skipped.
#include <vector>

#include "engine/core/objects/SceneObject.h"

namespace tomo {

using ObjectList = std::vector<eng::Ref<eng::SceneObject>>;

inline void SetListActive(const ObjectList& list, bool active) {
    for (const auto& ref : list)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

// Inverts each object's own active flag.
inline void ToggleList(const ObjectList& list) {
    for (const auto& ref : list)
        if (eng::SceneObject* o = ref.get()) o->SetActive(!o->activeSelf());
}

}  // namespace tomo
