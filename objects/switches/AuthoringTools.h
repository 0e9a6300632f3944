#pragma once
// Operations scene authors run while preparing a scene: copies of an object under targets, and
// name plates that show their objects' names.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "objects/switches/GroupActivity.h"

namespace tomo {

class ReplicateToTargets : public eng::Behaviour {
    TOMO_COMPONENT(ReplicateToTargets)

    ObjectList targets;
    bool lookToAPoint = false;
    eng::Ref<eng::Transform> lookTarget;

    // Puts a copy of this object, named "Mesh", under every target.
    void Replicate();
};

class WriteNamesInText : public eng::Behaviour {
    TOMO_COMPONENT(WriteNamesInText)

    // Every interface text on the object and below it shows its own object's name.
    void NamePlates();
};

}  // namespace tomo
