#pragma once
// Plays one of a list of animator states when an event names its index.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"

namespace tomo {

struct AnimationEventSet {
    TOMO_RECORD(AnimationEventSet)
    eng::Ref<eng::Animator> animator;
    std::string animationName;
};

class PlayAnimatorAsEvent : public eng::Behaviour {
    TOMO_COMPONENT(PlayAnimatorAsEvent)

    std::vector<AnimationEventSet> sets;

    // An index outside the list does nothing.
    void PlaySet(int id);
};

}  // namespace tomo
