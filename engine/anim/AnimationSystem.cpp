#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace eng {

void AnimationSystem::Add(Animation* a) { animations_.emplace_back(a); }
void AnimationSystem::Add(Animator* a) { animators_.emplace_back(a); }

void AnimationSystem::Advance(float dt) {
    // Snapshots: an animation event may add, remove or destroy animated objects.
    auto animations = animations_;
    for (auto& ref : animations)
        if (Animation* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    auto animators = animators_;
    for (auto& ref : animators)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace eng
