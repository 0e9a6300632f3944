#pragma once
// Scene-state set-ups under test: a lesson scene with a step set-up manager, objects made in
// code, and the phases of a set-up run from a line of words ("enter exit refresh interrupt").
#include <sstream>
#include <string>

#include "engine/core/scenes/SceneLoader.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

class StateSetupTest : public StepFlowTest {
protected:
    // Runs the phases named in order on the set-up.
    static void Run(StepSetupObj& s, const std::string& phases) {
        std::istringstream words(phases);
        for (std::string w; words >> w;) {
            if (w == "enter") s.EnterStep();
            else if (w == "exit") s.ExitStep();
            else if (w == "refresh") s.RefreshStep();
            else if (w == "interrupt") s.InterruptStep();
            else ADD_FAILURE() << "unknown phase " << w;
        }
    }
    static eng::SceneObject* Make(const std::string& name, bool active = true) {
        auto* o = eng::SceneObject::Create(name);
        o->SetActive(active);
        return o;
    }
    // A set-up on a holder of its own (inactive when asked).
    template <class T>
    T* Setup(bool holderActive = true) {
        eng::SceneObject* h = Make("holder", holderActive);
        return h->AddComponent<T>();
    }
    eng::SceneObject* Load(const std::string& json) {
        return eng::Instantiate(eng::Template{"test", eng::Json::parse(json)});
    }
};

}  // namespace tomo::test
