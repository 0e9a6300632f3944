#pragma once
// Step set-up that enters the set-ups of other holders (its dependents) late: coming from one
// of the listed steps (or always, with `alwaysTrigger`) it waits `delayForSlow` seconds first,
// otherwise it enters them at once. Leaving before the wait is over enters them first, so a
// dependent is never left without having been entered.
//
// The wait runs on the step set-up manager's object: routines do not run on inactive objects,
// and holders are often inactive.
#include <string>
#include <vector>

#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class StepSetupManager;

class SSDelayedSetup : public StepSetupObj {
    TOMO_COMPONENT(SSDelayedSetup)

    std::vector<std::string> stepsToTriggerSlowTransition;
    bool alwaysTrigger = false;
    ObjectList dependents;
    float delayForSlow = 1;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override;
    void RefreshStep() override;

    // The dependents have been entered since the last entry.
    bool doneEntry = false;
    bool waiting() const { return static_cast<bool>(wait_); }

    std::string DebugState() const override;

private:
    static eng::Routine Wait(eng::Ref<SSDelayedSetup> self, float seconds);
    bool StartWait();
    void StopWait();
    void EnterDependents();
    // Forces the entry when still waiting, then runs op on the dependents.
    void Leave(SetupOp op);

    eng::Ref<StepSetupManager> runner_;  // where the wait runs
    eng::RoutineHandle wait_;
    bool entered_ = false;  // between an entry and its leaving
};

}  // namespace tomo
