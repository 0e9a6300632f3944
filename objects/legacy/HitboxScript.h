#pragma once
// Marks a hit box of an older selectable object: `sel` is the selectable it belongs to.
#include "engine/core/objects/Component.h"

namespace tomo {

class SelectableObject;

class HitboxScript : public eng::Behaviour {
    TOMO_COMPONENT(HitboxScript)

    eng::Ref<SelectableObject> sel;
};

}  // namespace tomo
