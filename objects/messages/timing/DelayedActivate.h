#pragma once
// Turns a set of objects on or off, at once or after a delay.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class DelayedActivate : public eng::Behaviour {
    TOMO_COMPONENT(DelayedActivate)

    std::vector<eng::Ref<eng::SceneObject>> targets;

    void On();
    void Off();
    void TurnOn(float delay);
    // Cancels a pending On first (a pending Off is left to TurnOn).
    void TurnOff(float delay);
};

}  // namespace tomo
