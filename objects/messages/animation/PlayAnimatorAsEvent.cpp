/*
 * Starts the animator state stored at a given index of the list.
 */
#include "objects/messages/animation/PlayAnimatorAsEvent.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnimationEventSet, void, fields(animator, animationName))
TOMO_REGISTER(PlayAnimatorAsEvent, eng::Behaviour, fields(sets), methods(PlaySet))

void PlayAnimatorAsEvent::PlaySet(int id) {
    // The negative test comes before the cast to size_t; with three sets, ids 0 to 2 pass.
    if (id < 0 || id >= static_cast<int>(sets.size())) return;
    if (auto* a = sets[static_cast<size_t>(id)].animator.get()) a->Play(sets[static_cast<size_t>(id)].animationName);
}

}  // namespace tomo
