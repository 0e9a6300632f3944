/*
 * Passes step phases on to the dependents' set-ups, with the entry made at once or put off by a
 * routine on the step set-up manager. EnterStep picks the path, and Wait or Leave completes an
 * entry still pending. Both check doneEntry, so that one entry does not enter the dependents
 * twice.
 */
#include "lessons/setups/state/actions/SSDelayedSetup.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupManager.h"

namespace tomo {

TOMO_REGISTER(SSDelayedSetup, StepSetupObj, fields(stepsToTriggerSlowTransition, alwaysTrigger, dependents, delayForSlow),
              methods(EnterStep, ExitStep))

eng::Routine SSDelayedSetup::Wait(eng::Ref<SSDelayedSetup> self, float seconds) {
    co_await eng::Seconds(seconds);
    // The set-up may have been destroyed during the wait, so the handle is read only after
    // resuming.
    SSDelayedSetup* s = self.get();
    if (!s) co_return;
    // Cleared before the dependents run, so that a call from them reaching StopWait does not try
    // to stop the routine it is running in.
    s->wait_ = {};
    if (!s->doneEntry) s->EnterDependents();
}

bool SSDelayedSetup::StartWait() {
    StepSetupManager& manager = StepSetupManager::Instance();
    runner_ = eng::Ref<StepSetupManager>(&manager);
    wait_ = manager.StartRoutine(Wait(eng::Ref<SSDelayedSetup>(this), delayForSlow));
    return static_cast<bool>(wait_);
}

void SSDelayedSetup::StopWait() {
    if (!wait_) return;
    if (StepSetupManager* m = runner_.get()) m->StopRoutine(wait_);
    wait_ = {};
}

void SSDelayedSetup::EnterDependents() {
    // Set before the dependents run, so a leaving triggered by one of them does not enter them
    // again.
    doneEntry = true;
    RunHolders(dependents, &StepSetupObj::EnterStep);
}

void SSDelayedSetup::EnterStep() {
    StopWait();  // an entry without a leaving waits once
    doneEntry = false;
    entered_ = true;
    const std::string& from = StepSetupManager::GetLastSetupDone();
    bool slow = alwaysTrigger || std::find(stepsToTriggerSlowTransition.begin(),
                                           stepsToTriggerSlowTransition.end(), from) != stepsToTriggerSlowTransition.end();
    // A wait that cannot run (the manager's object inactive) does not hold the dependents back.
    if (slow && StartWait()) return;
    EnterDependents();
}

void SSDelayedSetup::Leave(SetupOp op) {
    StopWait();
    if (!doneEntry) EnterDependents();
    RunHolders(dependents, op);
}

void SSDelayedSetup::ExitStep() {
    if (!entered_) return;  // a second leaving leaves the dependents alone
    entered_ = false;
    Leave(&StepSetupObj::ExitStep);
}

// Leaves entered_ as it is, so an ExitStep that follows an interrupt still reaches the dependents.
void SSDelayedSetup::InterruptStep() { Leave(&StepSetupObj::InterruptStep); }

void SSDelayedSetup::RefreshStep() { RunHolders(dependents, &StepSetupObj::RefreshStep); }

std::string SSDelayedSetup::DebugState() const {
    return std::string(waiting() ? "waiting" : doneEntry ? "entered" : "idle") + " dependents=" +
           std::to_string(dependents.size());
}

}  // namespace tomo
