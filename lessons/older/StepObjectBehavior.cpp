/*
 * Runs a step's command list for a named state and moves the step through "Start", "idle", "End"
 * and "Sleep". Opening and closing set the state, then hand a copy of the list to one central run,
 * which gives each command the state. Since a command may start another run, on this step or
 * another, a nesting depth and a command count shared by all step objects bound the whole chain.
 */
#include "lessons/older/StepObjectBehavior.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/older/CommandWords.h"
#include "lessons/older/SOBase.h"

namespace tomo {

TOMO_DESCRIBE(StepObjectBehavior, eng::Behaviour) {
    b.Field("currentState", &StepObjectBehavior::currentState);
    b.Field("showPH", &StepObjectBehavior::showPH);
    b.Field("pulseIndicators", &StepObjectBehavior::pulseIndicators);
    b.Field("Behaviours", &StepObjectBehavior::Behaviours);
    b.Method("Open", &StepObjectBehavior::Open);
    b.Method("OpenState", &StepObjectBehavior::OpenState);
    b.Method("OpenDelayed", &StepObjectBehavior::OpenDelayed);
    b.Method("Close", &StepObjectBehavior::Close);
    b.Method("CloseState", &StepObjectBehavior::CloseState);
    b.Method("Execute", static_cast<void (StepObjectBehavior::*)(const std::string&)>(&StepObjectBehavior::Execute));
    b.Method("RunDelayed", &StepObjectBehavior::RunDelayed);
}

// The hooks are gathered as references first and looked up again before each call, so a hook that
// destroys another one does not leave a dangling pointer in the walk.
void StepObjectBehavior::CallHooks(bool start) {
    std::vector<eng::Ref<SOBase>> hooks;
    for (SOBase* h : GetComponents<SOBase>()) hooks.emplace_back(h);
    for (auto& ref : hooks)
        if (SOBase* h = ref.get()) start ? h->OnStart() : h->OnEnd();
}

void StepObjectBehavior::Open() {
    CallHooks(true);
    OpenState();
}

void StepObjectBehavior::OpenState() { OpenDelayed(idleDelay); }

void StepObjectBehavior::OpenDelayed(float delay) {
    Execute("Start");
    DelayedExecute(delay, "idle");
}

void StepObjectBehavior::Close() {
    CallHooks(false);
    CloseState();
}

void StepObjectBehavior::CloseState() {
    Execute("End");
    currentState = "Sleep";
}

void StepObjectBehavior::Execute(const std::string& newState) {
    currentState = newState;
    Execute();
}

namespace {

// The runs in progress, shared by every step object of the engine.
struct StepRuns {
    int depth = 0;
    long commands = 0;  // run since the outermost run started
    bool warned = false;
};

class NestedRun {
public:
    explicit NestedRun(StepRuns& runs) : runs_(runs) {
        // Only the outermost run, the one that finds depth 0, resets the count and the warning;
        // nested runs add to the same totals. The destructor lowers the depth on each way out, a
        // refused run included.
        if (runs_.depth++ == 0) runs_.commands = 0, runs_.warned = false;
    }
    ~NestedRun() { --runs_.depth; }
    NestedRun(const NestedRun&) = delete;
    NestedRun& operator=(const NestedRun&) = delete;

private:
    StepRuns& runs_;
};

}  // namespace

// The commands run from a copy, so a receiver that changes the list (or closes the step) does
// not disturb the walk; conditions are kept in lower case first.
void StepObjectBehavior::Execute() {
    StepRuns& runs = eng::Subsystem<StepRuns>();
    NestedRun nested(runs);
    // The depth already counts this run, so 8 nested runs pass and the ninth is refused. The
    // warning appears once per outermost run, however many runs are refused.
    if (runs.depth > maxNesting || runs.commands >= maxNestedCommands) {
        if (!runs.warned)
            eng::Log::Warning("StepObjectBehavior on " + name() + ": commands that run steps again; run refused");
        runs.warned = true;
        return;
    }
    for (auto& b : Behaviours) b.condition = older::Lower(b.condition);
    const std::string state = currentState;
    std::vector<ObjectBehaviourAtribute> commands = Behaviours;
    for (auto& c : commands) {
        // The count has then passed the cap for the enclosing runs too, so each of them stops at
        // its next command and the whole chain unwinds.
        if (++runs.commands > maxNestedCommands) return;
        c.Execute(state);
    }
}

void StepObjectBehavior::DelayedExecute(float delay) { Invoke("RunDelayed", delay); }

void StepObjectBehavior::DelayedExecute(float delay, const std::string& newState) {
    // The state changes now, not when the delay ends: right after opening, the step is already
    // "idle" while its idle commands are still pending.
    currentState = newState;
    DelayedExecute(delay);
}

std::string StepObjectBehavior::DebugState() const {
    return "state=" + currentState + " commands=" + std::to_string(Behaviours.size()) + (IsInvoking() ? " pending" : "");
}

}  // namespace tomo
