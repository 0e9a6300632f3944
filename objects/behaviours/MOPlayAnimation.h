#pragma once
// Plays states of a model object's state-machine animator: a starting state whenever the
// component is enabled, others by name, and the last one at a chosen point.
#include <string>

#include "engine/anim/Animator.h"

namespace tomo {

class MOPlayAnimation : public eng::Behaviour {
    TOMO_COMPONENT(MOPlayAnimation)

    eng::Ref<eng::Animator> myAnimator;
    // Use the animator on this object.
    bool animateSelf = true;
    // Play startingState whenever the component is enabled.
    bool playAtStart = true;
    std::string startingState;

    // Plays the state on layer 0 from its start and remembers it.
    void PlayAnimation(std::string animName);
    // Rewinds the clip state of that name of the legacy animation on the animator's object.
    void RestartAnimation(std::string animName);
    // Plays the state played last on layer 0 at `percent` of its length.
    void PlayCurrentAtPoint(float percent);

protected:
    void OnEnable() override;

private:
    // The animator, with a warning when there is none.
    eng::Animator* Target() const;

    std::string currentAnim;
};

}  // namespace tomo
