#pragma once
// Step set-up that plays named states of state-machine animators as a step is entered, left,
// refreshed or interrupted; an empty state name plays nothing.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

struct AnimatorSetup {
    TOMO_RECORD(AnimatorSetup)
    eng::Ref<eng::Animator> target;
    std::string enter;
    std::string exit;
    std::string interrupt;
    std::string refresh;
    float speed = 1;
    float timeToRewind = 0;  // normalised time the enter state stands at when speed is 0
    bool stopAnimationsOnExit = true;
};

class SSAnimator : public StepSetupObj {
    TOMO_COMPONENT(SSAnimator)

    std::vector<AnimatorSetup> animators;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override;
    void RefreshStep() override;

private:
    // The present animators with their records (a copy of the list).
    template <class Fn> void ForEach(Fn&& fn);
    WarnOnce noAnimator_;
};

}  // namespace tomo
