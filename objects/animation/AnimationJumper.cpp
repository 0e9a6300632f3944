/*
 * Turns reported levels into animation parts: a level outside the current state's range moves to a
 * neighbouring state, whose part is played through the AnimatorControl. The states link by index
 * into `states`, and Play pulls a stray index back into the list.
 */
#include "objects/animation/AnimationJumper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/animation/AnimatorControl.h"

namespace tomo {

TOMO_REGISTER(AnimationJumper::StateHolder, void,
              fields(minLevel, maxLevel, nextAnimation, previousAnimation, animationName))
TOMO_REGISTER(AnimationJumper, eng::Behaviour, fields(animatorControl, states, currentState, startState),
              methods(LevelChange, Play, Reset))

void AnimationJumper::Start() {
    if (!animatorControl) animatorControl = AnimatorControl::FindControler(transform());
    if (states.empty()) {
        eng::Log::Warning("No State registered!");
        eng::Destroy(this);
        return;
    }
    currentState = startState;
    // A start state outside the list plays nothing, and level changes are then ignored until Play
    // clamps it.
    if (HasState(startState)) PlayState(states[static_cast<size_t>(startState)]);
}

void AnimationJumper::LevelChange(int level) {
    // A current state outside the list (a start state past its end) has no range to leave.
    if (!HasState(currentState)) return;
    const StateHolder& s = states[static_cast<size_t>(currentState)];
    if (level >= s.minLevel && level <= s.maxLevel) return;
    // One step per message: with a range of 10 to 20, level 25 goes to `nextAnimation` even if
    // that state's range ends below 25.
    currentState = level < s.minLevel ? s.previousAnimation : s.nextAnimation;
    Play();
}

void AnimationJumper::Play() {
    if (states.empty()) return;
    currentState = std::clamp(currentState, 0, static_cast<int>(states.size()) - 1);
    PlayState(states[static_cast<size_t>(currentState)]);
}

void AnimationJumper::PlayState(const StateHolder& state) {
    if (AnimatorControl* control = animatorControl.get()) control->PlayAnimationPart(state.animationName);
}

}  // namespace tomo
