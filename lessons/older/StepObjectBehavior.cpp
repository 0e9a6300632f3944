#include "lessons/older/StepObjectBehavior.h"

#include "engine/core/TypeBuilder.h"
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

// The commands run from a copy, so a receiver that changes the list (or closes the step) does
// not disturb the walk; conditions are kept in lower case first.
void StepObjectBehavior::Execute() {
    for (auto& b : Behaviours) b.condition = older::Lower(b.condition);
    const std::string state = currentState;
    std::vector<ObjectBehaviourAtribute> commands = Behaviours;
    for (auto& c : commands) c.Execute(state);
}

void StepObjectBehavior::DelayedExecute(float delay) { Invoke("RunDelayed", delay); }

void StepObjectBehavior::DelayedExecute(float delay, const std::string& newState) {
    currentState = newState;
    DelayedExecute(delay);
}

std::string StepObjectBehavior::DebugState() const {
    return "state=" + currentState + " commands=" + std::to_string(Behaviours.size()) + (IsInvoking() ? " pending" : "");
}

}  // namespace tomo
