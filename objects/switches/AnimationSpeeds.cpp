/*
 * Draws random playback speeds for two kinds of animation component. ChangeSpeed re-arms itself by
 * name through Invoke, so one call from Start keeps it going, while SetStartingAnimation draws its
 * speed once, before playing the state.
 */
#include "objects/switches/AnimationSpeeds.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(RandomAnimationSpeed, eng::Behaviour, fields(animationName, minimum, maximum), methods(ChangeSpeed))
TOMO_REGISTER(SetStartingAnimation, eng::Behaviour, fields(myAnimation))

void RandomAnimationSpeed::ChangeSpeed() {
    auto* animation = GetComponent<eng::Animation>();
    if (eng::AnimationState* state = animation ? animation->GetState(animationName) : nullptr)
        state->speed = eng::Random::Range(minimum, maximum);
    // Outside the condition, so a state missing now is looked up again after the pause.
    Invoke("ChangeSpeed", eng::Random::Range(kShortestPause, kLongestPause));
}

void SetStartingAnimation::Start() {
    thisAnimator = GetComponent<eng::Animator>();
    eng::Animator* animator = thisAnimator.get();
    if (!animator) return;
    animator->speed = eng::Random::Range(minSpeed, maxSpeed);
    animator->Play(myAnimation);
}

}  // namespace tomo
