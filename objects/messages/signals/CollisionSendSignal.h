#pragma once
// Sends its command to its target when a contact with a qualifying object begins: trigger
// contacts with `isTrigger`, collision contacts otherwise.
#include "objects/messages/signals/ContactSignal.h"

namespace tomo {

class CollisionSendSignal : public ContactSignal {
    TOMO_COMPONENT(CollisionSendSignal)

    void OnTriggerEnter(eng::Collider* other);
    void OnCollisionEnter(eng::Collider* other);
};

}  // namespace tomo
