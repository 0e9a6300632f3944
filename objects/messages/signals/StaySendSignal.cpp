/*
 * Funnels the contact events into the base class's counting and sending. Enter and stay events
 * share Stay, which drops the kind that `isTrigger` does not select, so one component reacts to
 * triggers or to collisions but not both.
 */
#include "objects/messages/signals/StaySendSignal.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(StaySendSignal, ContactSignal, fields(exitCommandName, exitCommandValue),
              methods(OnTriggerEnter, OnTriggerStay, OnTriggerExit, OnCollisionEnter, OnCollisionStay))

void StaySendSignal::Stay(eng::Collider* other, bool trigger) {
    if (isTrigger == trigger) Signal(Qualifications(other), commandName, commandValue, true);
}

// The physics step that begins a contact reports it as an enter, not a stay.
void StaySendSignal::OnTriggerEnter(eng::Collider* other) { Stay(other, true); }
void StaySendSignal::OnTriggerStay(eng::Collider* other) { Stay(other, true); }
void StaySendSignal::OnCollisionEnter(eng::Collider* other) { Stay(other, false); }
void StaySendSignal::OnCollisionStay(eng::Collider* other) { Stay(other, false); }

void StaySendSignal::OnTriggerExit(eng::Collider* other) {
    // Sent once per matching entry, like the stay command; an object that matches nothing gives 0
    // and sends nothing.
    if (isTrigger) Signal(Qualifications(other), exitCommandName, exitCommandValue, true);
}

}  // namespace tomo
