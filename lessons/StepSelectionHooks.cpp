#include "lessons/StepSelectionHooks.h"

#include <vector>

namespace tomo::step_selection_hooks {

namespace {

// Code, not state: filled by static registrations, the same for every engine.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

}  // namespace

void Register(Hook hook) { Hooks().push_back(hook); }

void RunAll(const std::string& stepId) {
    for (Hook h : Hooks()) h(stepId);
}

}  // namespace tomo::step_selection_hooks
