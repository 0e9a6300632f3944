/*
 * Raises the configured command on contact; `isTrigger` picks which of the two callbacks counts,
 * so the other kind of contact is ignored.
 */
#include "objects/messages/signals/CollisionSendSignal.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CollisionSendSignal, ContactSignal, methods(OnTriggerEnter, OnCollisionEnter))

void CollisionSendSignal::OnTriggerEnter(eng::Collider* other) {
    if (isTrigger) Signal(Qualifications(other), commandName, commandValue, false);
}

void CollisionSendSignal::OnCollisionEnter(eng::Collider* other) {
    if (!isTrigger) Signal(Qualifications(other), commandName, commandValue, false);
}

}  // namespace tomo
