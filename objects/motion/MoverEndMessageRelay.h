#pragma once
// Restarts message timers when a mover ends: "OnStart" halts every listed timer (and removes the
// relay when it lists none); "OnMoverEnd" restarts them all from now.
#include <vector>

#include "engine/core/objects/Component.h"
#include "objects/messages/timing/DelayedMessage.h"

namespace tomo {

class MoverEndMessageRelay : public eng::Behaviour {
    TOMO_COMPONENT(MoverEndMessageRelay)

    std::vector<eng::Ref<DelayedMessage>> messagers;

    void OnStart();
    void OnMoverEnd();
};

}  // namespace tomo
