#pragma once
// A short click (primary button) on any of its hitboxes makes a message terminal pass on the
// name of this object.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/physics/Collider.h"
#include "objects/messages/terminals/MessageTerminal.h"

namespace tomo {

class SendNameToTerminal : public eng::Behaviour {
    TOMO_COMPONENT(SendNameToTerminal)

    std::string method;
    eng::Ref<MessageTerminal> targetTerminal;
    std::vector<eng::Ref<eng::Collider>> hitboxes;

    // Authoring: every collider of the object and its children.
    void GetColliderInChildren();
    void OnShortClick();

protected:
    void Awake() override;
};

}  // namespace tomo
