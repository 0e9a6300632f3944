/*
 * Forwards play requests by state name to the referenced animator and remembers the last name
 * asked for, so that PlayCurrentAtPoint can jump within that state.
 */
#include "objects/behaviours/MOPlayAnimation.h"

#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MOPlayAnimation, eng::Behaviour, fields(myAnimator, animateSelf, playAtStart, startingState),
              methods(PlayAnimation, RestartAnimation, PlayCurrentAtPoint))

void MOPlayAnimation::OnEnable() {
    // This replaces an animator assigned in the scene, even with null when the object has none,
    // and must precede the play below.
    if (animateSelf) myAnimator = GetComponent<eng::Animator>();
    if (playAtStart) PlayAnimation(startingState);
}

void MOPlayAnimation::PlayAnimation(std::string animName) {
    if (eng::Animator* animator = Target()) animator->Play(animName, 0, 0);
    // Remembered even without an animator, so a later PlayCurrentAtPoint uses the newest name.
    currentAnim = std::move(animName);
}

void MOPlayAnimation::RestartAnimation(std::string animName) {
    eng::Animator* animator = myAnimator.get();
    if (!animator) return;
    auto* legacy = animator->GetComponent<eng::Animation>();
    if (!legacy) return;
    if (eng::AnimationState* state = legacy->GetState(animName)) state->time = 0;
}

void MOPlayAnimation::PlayCurrentAtPoint(float percent) {
    // The animator takes a fraction: 25 percent becomes 0.25.
    if (eng::Animator* animator = Target()) animator->Play(currentAnim, 0, percent / 100.0f);
}

eng::Animator* MOPlayAnimation::Target() const {
    eng::Animator* animator = myAnimator.get();
    if (!animator) eng::Log::Warning("MOPlayAnimation: no animator to play on " + gameObject()->name);
    return animator;
}

}  // namespace tomo
