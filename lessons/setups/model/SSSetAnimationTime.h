#pragma once
// Step set-up that poses model-object animations: each player's current state stands at a
// percentage of its length. Leaving leaves the animations where they are.
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"

namespace tomo {

class MOPlayAnimation;

struct AnimationTimeSetup {
    TOMO_RECORD(AnimationTimeSetup)
    eng::Ref<MOPlayAnimation> animationPlayer;
    // Percent of the animation, 0 to 100.
    float timePercent = 0;
};

class SSSetAnimationTime : public StepSetupObj {
    TOMO_COMPONENT(SSSetAnimationTime)

    std::vector<AnimationTimeSetup> animationSetups;

    void EnterStep() override;
    void ExitStep() override {}
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

private:
    SetupTargets targets;
};

}  // namespace tomo
