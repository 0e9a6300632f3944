#pragma once
// Sends its command to its target on every physics step of a contact with a qualifying object
// (the first step included), and its exit command when a trigger contact ends.
#include <string>

#include "objects/messages/signals/ContactSignal.h"

namespace tomo {

class StaySendSignal : public ContactSignal {
    TOMO_COMPONENT(StaySendSignal)

    std::string exitCommandName;
    std::string exitCommandValue;

    void OnTriggerEnter(eng::Collider* other);
    void OnTriggerStay(eng::Collider* other);
    void OnTriggerExit(eng::Collider* other);
    void OnCollisionEnter(eng::Collider* other);
    void OnCollisionStay(eng::Collider* other);

private:
    void Stay(eng::Collider* other, bool trigger);
};

}  // namespace tomo
