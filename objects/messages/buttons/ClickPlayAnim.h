#pragma once
// Plays an animator state on a short click on a collider; a click while it runs restarts,
// rewinds, pauses or does nothing, by `toDoOnSecondClick`.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"
#include "engine/physics/Collider.h"

namespace tomo {

class ClickPlayAnim : public eng::Behaviour {
    TOMO_COMPONENT(ClickPlayAnim)

    enum class SecondClick { pausePlay = 0, rewind = 1, restart = 2, none = 3 };

    eng::Ref<eng::Collider> targetCollider;
    int targetButton = 0;
    SecondClick toDoOnSecondClick = SecondClick::restart;
    eng::Ref<eng::Animator> targetAnimator;
    std::string stateName;

    void OnShortClick();

protected:
    void Start() override;

private:
    void PlayFromStart(eng::Animator& a, float speed) const;
    void Pause(eng::Animator& a) const;
};

TOMO_ENUM(ClickPlayAnim::SecondClick, pausePlay, rewind, restart, none)

}  // namespace tomo
