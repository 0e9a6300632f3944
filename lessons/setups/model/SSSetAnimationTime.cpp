/*
 * Moves each listed player to its percentage on entry; 50 asks for the middle of the current
 * animation. A refresh enters again and so puts a player that has moved on back at that point.
 */
#include "lessons/setups/model/SSSetAnimationTime.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOPlayAnimation.h"

namespace tomo {

TOMO_REGISTER(AnimationTimeSetup, void, fields(animationPlayer, timePercent))
TOMO_REGISTER(SSSetAnimationTime, StepSetupObj, fields(animationSetups),
              methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

void SSSetAnimationTime::EnterStep() {
    targets.ForEachRecord(
        animationSetups, *this, [](const AnimationTimeSetup& s) -> const auto& { return s.animationPlayer; },
        [](MOPlayAnimation& player, const AnimationTimeSetup& s) { player.PlayCurrentAtPoint(s.timePercent); });
}

}  // namespace tomo
