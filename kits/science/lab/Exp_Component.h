#pragma once
// A part of an experiment that receivers can be asked for by identifier.
#include <string>

#include "engine/core/objects/Component.h"

namespace tomo {

class Exp_Component : public eng::Behaviour {
    TOMO_COMPONENT(Exp_Component)

    std::string componentId;

    virtual std::string id() const { return componentId; }
};

}  // namespace tomo
