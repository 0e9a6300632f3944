#pragma once
// A delayed message sent to a list of objects, then to its target unless that is its own object.
#include <vector>

#include "objects/messages/timing/DelayedMessage.h"

namespace tomo {

class DelayedMessageMult : public DelayedMessage {
    TOMO_COMPONENT(DelayedMessageMult)

    std::vector<eng::Ref<eng::SceneObject>> targets;

    void SendMessage(eng::SceneObject* target) override;
};

}  // namespace tomo
