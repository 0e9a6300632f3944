#pragma once
// An older step: the object "Step - " + id runs its commands when the step opens ("Start"), a
// few seconds later ("idle") and when it closes ("End"), and calls the hooks on the same object.
// A delayed run is not cancelled by closing: it runs the commands of the state current when it
// fires ("sleep" after a close, which has none).
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "lessons/older/ObjectBehaviourAtribute.h"

namespace tomo {

class StepObjectBehavior : public eng::Behaviour {
    TOMO_COMPONENT(StepObjectBehavior)

    static constexpr float idleDelay = 3;
    // Runs started by the commands of a run (a step opening itself or another one again) nest at
    // most this deep and run at most this many commands in all; the rest is refused.
    static constexpr int maxNesting = 8;
    static constexpr long maxNestedCommands = 100000;

    std::string currentState = "Sleep";
    bool showPH = false;           // the step shows the interactive-tip toggles
    bool pulseIndicators = false;  // kept as scene data
    std::vector<ObjectBehaviourAtribute> Behaviours;

    // The hooks' OnStart, the "Start" run, then the "idle" run 3 s later.
    void Open();
    // The same without the hooks.
    void OpenState();
    // "Start" at once and "idle" after `delay` seconds, without the hooks.
    void OpenDelayed(float delay);
    // The hooks' OnEnd, the "End" run, then the state "Sleep".
    void Close();
    // The same without the hooks.
    void CloseState();

    // Runs the commands of the current state (or of `newState`, which becomes current).
    void Execute();
    void Execute(const std::string& newState);
    // Runs the commands `delay` seconds later, for the state current then; with `newState`, the
    // state changes at once.
    void DelayedExecute(float delay);
    void DelayedExecute(float delay, const std::string& newState);

    // The delayed run, reached by its timed invocation.
    void RunDelayed() { Execute(); }

    std::string DebugState() const override;

private:
    void CallHooks(bool start);
};

}  // namespace tomo
