#pragma once
// Registers its object in the scene's ReferenceManager when it wakes, together with the objects
// of the listed components that sit on inactive objects, then removes itself.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class RegisterReference : public eng::Behaviour {
    TOMO_COMPONENT(RegisterReference)

    std::string ID;  // empty: the object's name
    bool registered = false;
    std::vector<eng::Ref<RegisterReference>> inactiveDependents;

    // Registers this component's object once (no-op when already registered).
    void RegisterOwner();

protected:
    void Awake() override;
};

}  // namespace tomo
