#include "lessons/setups/state/actions/SSAnimator.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnimatorSetup, void, fields(target, enter, exit, interrupt, refresh, speed, timeToRewind, stopAnimationsOnExit))
TOMO_REGISTER(SSAnimator, StepSetupObj, fields(animators), methods(EnterStep, ExitStep))

namespace {

// Sets the speed and plays the state; nothing for an empty name.
void PlayAtSpeed(eng::Animator& a, const std::string& state, float speed) {
    if (state.empty()) return;
    a.speed = speed;
    a.Play(state);
}

// Plays a state on one layer at a normalised time, where that layer has it.
void PlayOnLayer(eng::Animator& a, const std::string& state, int layer, float normalizedTime) {
    if (!state.empty() && a.HasState(layer, state)) a.Play(state, layer, normalizedTime);
}

}  // namespace

template <class Fn>
void SSAnimator::ForEach(Fn&& fn) {
    std::vector<AnimatorSetup> records = animators;
    for (const auto& r : records) {
        if (eng::Animator* a = r.target.get())
            fn(*a, r);
        else
            noAnimator_("SSAnimator on " + name() + ": a record has no animator");
    }
}

void SSAnimator::EnterStep() {
    ForEach([](eng::Animator& a, const AnimatorSetup& r) {
        PlayAtSpeed(a, r.enter, r.speed);
        // Standing still: the pose at the rewind time.
        if (!r.enter.empty() && r.speed == 0) PlayOnLayer(a, r.enter, 0, r.timeToRewind);
    });
}

void SSAnimator::ExitStep() {
    ForEach([](eng::Animator& a, const AnimatorSetup& r) {
        if (!r.exit.empty()) return PlayAtSpeed(a, r.exit, r.speed);
        if (!r.stopAnimationsOnExit) return;
        a.speed = 0;
        for (int layer = 0; layer < a.layerCount(); ++layer) {
            PlayOnLayer(a, r.enter, layer, 0);
            PlayOnLayer(a, r.refresh, layer, 0);
        }
    });
}

void SSAnimator::InterruptStep() {
    ForEach([](eng::Animator& a, const AnimatorSetup& r) { PlayAtSpeed(a, r.interrupt, r.speed); });
}

void SSAnimator::RefreshStep() {
    ForEach([](eng::Animator& a, const AnimatorSetup& r) { PlayAtSpeed(a, r.refresh, r.speed); });
}

}  // namespace tomo
