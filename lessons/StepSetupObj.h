#pragma once
// Base of every step set-up: a component on a set-up holder that applies what its step needs
// and undoes it when the step is left.
#include "engine/core/Engine.h"

namespace tomo {

class StepSetupObj : public eng::Behaviour {
    TOMO_COMPONENT(StepSetupObj)

    // Applies the set-up.
    virtual void EnterStep() = 0;
    // Undoes what entering did.
    virtual void ExitStep() = 0;
    // Stops what is still running from this set-up (an animation, a delay, a fade).
    virtual void InterruptStep() {}
    // The holder stays from one step to the next.
    virtual void RefreshStep() {
        ExitStep();
        EnterStep();
    }
};

}  // namespace tomo
