#pragma once
// `Run` destroys the component's object (for event bindings).
#include "engine/core/objects/Component.h"

namespace tomo {

class SelfDestroy : public eng::Behaviour {
    TOMO_COMPONENT(SelfDestroy)

    void Run();
};

}  // namespace tomo
