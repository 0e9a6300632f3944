/*
 * Holds an animator still until its collider gets a short click, then plays the chosen state. The
 * animator's speed is the only record of whether it runs: 0 means stopped, so no separate flag has
 * to be kept in step.
 */
#include "objects/messages/buttons/ClickPlayAnim.h"

#include "camera/input/ScreenInput.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ClickPlayAnim, eng::Behaviour,
              fields(targetCollider, targetButton, toDoOnSecondClick, targetAnimator, stateName),
              methods(OnShortClick))

void ClickPlayAnim::Start() {
    if (!targetCollider) targetCollider = GetComponent<eng::Collider>();
    if (!targetAnimator) targetAnimator = GetComponent<eng::Animator>();
    // Without a collider the gesture layer would take a click anywhere as this one's.
    if (auto* c = targetCollider.get()) ScreenInput::ShortClick(this, [this] { OnShortClick(); }, c, targetButton);
    // Stopped from the start, so that the first click takes the speed 0 branch of OnShortClick.
    if (auto* a = targetAnimator.get()) a->speed = 0;
}

void ClickPlayAnim::PlayFromStart(eng::Animator& a, float speed) const {
    a.Play(stateName, 0, 0);
    a.speed = speed;
}

void ClickPlayAnim::Pause(eng::Animator& a) const {
    a.speed = 0;
    const eng::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    // A state that has run to its end goes back to its start: at 1.3 it is reset, at 0.6 it keeps
    // its pose.
    if (info.normalizedTime >= 1) a.Play(info.name, 0, 0);
}

void ClickPlayAnim::OnShortClick() {
    auto* a = targetAnimator.get();
    if (!a) return;
    if (a->speed == 0) {
        PlayFromStart(*a, 1);
        return;
    }
    switch (toDoOnSecondClick) {
    case SecondClick::restart: PlayFromStart(*a, 1); break;
    case SecondClick::rewind: PlayFromStart(*a, 0); break;
    case SecondClick::pausePlay: Pause(*a); break;
    case SecondClick::none: break;
    }
}

}  // namespace tomo
