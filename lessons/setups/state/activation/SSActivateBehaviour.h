#pragma once
// Step set-up that enables script components for a step (or disables them) and does the
// opposite when the step is left. Classes are found by their registered type name.
#include <set>
#include <string>
#include <vector>

#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

// One class name and the objects whose component of that class changes.
struct BehaviourTypes {
    TOMO_RECORD(BehaviourTypes)
    std::string desiredType = "Type";
    ObjectList objects;
    bool disable = false;
};

class SSActivateBehaviour : public StepSetupObj {
    TOMO_COMPONENT(SSActivateBehaviour)

    std::vector<BehaviourTypes> typesToSearch;

    void EnterStep() override { Apply(true); }
    void ExitStep() override { Apply(false); }
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    void Apply(bool entering);
    const eng::TypeInfo* FindType(const std::string& name);
    std::set<std::string> unknown_;  // names already reported
};

}  // namespace tomo
