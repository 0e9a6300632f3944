/*
 * Passes the span of an event's token to the timeline when the camera selects it; Start looks for
 * a token if none is assigned, and Selected does nothing while either reference is empty.
 */
#include "kits/science/history/MCTSetTimeEvent.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTSetTimeEvent, MCTargetBehaviour, fields(targetEvent, timeline))

void MCTSetTimeEvent::Start() {
    if (!targetEvent) targetEvent = GetComponentInChildren<TimeToken>();
}

void MCTSetTimeEvent::Selected(MCam* cam) {
    (void)cam;
    TimeToken* event = targetEvent.get();
    if (Timeline* t = timeline.get(); t && event) t->SetWindowSpan(event->startTime, event->endTime, true);
}

}  // namespace tomo
