#pragma once
// Position constraints: a sphere about a centre and the boxes of colliders.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/Collider.h"

namespace tomo {

// After every frame's updates: back onto the sphere of radius `maxDist` about `centre`, then
// (with `useBoundsOnly`) into the world box of each collider of `bounds` it lies outside of. An
// object already inside a box stays where it is.
class KeepWithinBounds : public eng::Behaviour {
    TOMO_COMPONENT(KeepWithinBounds)
    std::vector<eng::Ref<eng::Collider>> bounds;
    bool useBoundsOnly = true;
    eng::Ref<eng::Transform> centre;
    float maxDist = 10;

protected:
    void LateUpdate() override;
};

// Holds its two ends for scenes; removes itself without an origin.
class KeepWithinDistance : public eng::Behaviour {
    TOMO_COMPONENT(KeepWithinDistance)
    eng::Ref<eng::Transform> origin, target;

protected:
    void Start() override;
};

}  // namespace tomo
