#pragma once
// Random animation speeds: a legacy animation state re-timed at random pauses, and a state-machine
// animator started in a state at a random speed.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"

namespace tomo {

class RandomAnimationSpeed : public eng::Behaviour {
    TOMO_COMPONENT(RandomAnimationSpeed)

    static constexpr float kShortestPause = 1.0f;
    static constexpr float kLongestPause = 5.5f;

    std::string animationName;
    float minimum = 0.5f;
    float maximum = 1.5f;

    // Gives the state a new speed and schedules the next change.
    void ChangeSpeed();

protected:
    void Start() override { ChangeSpeed(); }
};

class SetStartingAnimation : public eng::Behaviour {
    TOMO_COMPONENT(SetStartingAnimation)

    std::string myAnimation;

protected:
    void Start() override;

private:
    eng::Ref<eng::Animator> thisAnimator;
    float minSpeed = 1;
    float maxSpeed = 1;
};

}  // namespace tomo
