#pragma once
// What the libraries above the lessons do when a step of the active scene is selected: each
// registers its reaction once, when its library is linked in (a static registration); a selection
// runs them in registration order, after the pop-ups' reaction.
#include <string>

namespace tomo::step_selection_hooks {

using Hook = void (*)(const std::string& stepId);

void Register(Hook hook);
void RunAll(const std::string& stepId);

}  // namespace tomo::step_selection_hooks
