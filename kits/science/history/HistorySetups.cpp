/*
 * Drives the history timeline from lesson steps. SSFocusEvent looks up its token and timeline from
 * eventHolder, normally in Awake, and hands the stored middle of the event to the timeline on
 * entering the step; SSSetHistoryTimeline just sets a slider.
 */
#include "kits/science/history/HistorySetups.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/view/SSSetCameraTarget.h"

namespace tomo {

TOMO_REGISTER(SSFocusEvent, StepSetupObj, fields(eventHolder), methods(GeFromCameraTarget))
TOMO_REGISTER(SSSetHistoryTimeline, StepSetupObj, fields(slider, value))

void SSFocusEvent::FindParts() {
    eng::SceneObject* holder = eventHolder.get();
    if (!holder) return;
    TimeToken* token = holder->GetComponentInChildren<TimeToken>();
    timeTokenHolder_ = token;
    timeline_ = holder->GetComponentInParent<Timeline>(true);
    // A span from 1914 to 1918 gives 1916. The middle is stored here, so a span changed afterwards
    // does not move the focus.
    if (token) time_ = (token->startTime + token->endTime) / 2;
}

void SSFocusEvent::EnterStep() {
    // Looks again if Awake did not find both parts, for example because eventHolder was still
    // empty.
    if (!timeTokenHolder_ || !timeline_) FindParts();
    if (Timeline* t = timeline_.get(); t && timeTokenHolder_) t->FocusOn(time_);
}

void SSFocusEvent::GeFromCameraTarget() {
    if (auto* target = GetComponent<SSSetCameraTarget>()) eventHolder = target->target;
}

void SSSetHistoryTimeline::EnterStep() {
    if (eng::Slider* s = slider.get()) s->SetValue(value);
}

}  // namespace tomo
