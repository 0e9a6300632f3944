#pragma once
// A short click (primary button) on its hitbox makes a message terminal pass on a message.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/physics/Collider.h"
#include "objects/messages/terminals/MessageTerminal.h"

namespace tomo {

class SendMessageToTerminal : public eng::Behaviour {
    TOMO_COMPONENT(SendMessageToTerminal)

    std::string method;
    std::string message;
    eng::Ref<MessageTerminal> targetTerminal;
    eng::Ref<eng::Collider> hitbox;

    // Authoring: the first collider on the object or its children.
    void GetColliderInChildren();
    void OnShortClick();

protected:
    void Awake() override;
};

}  // namespace tomo
