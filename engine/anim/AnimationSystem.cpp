#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace eng {

void AnimationSystem::Add(Animation* a) { animations_.emplace_back(a); }
void AnimationSystem::Add(Animator* a) { animators_.emplace_back(a); }

void AnimationSystem::Advance(float dt) {
    // Snapshots: an animation event may add, remove or destroy animated objects. The snapshot
    // buffers are kept between frames (a nested advance finds them taken and makes its own).
    std::vector<Ref<Animation>> animations = std::move(animationSnapshot_);
    animations.assign(animations_.begin(), animations_.end());
    for (auto& ref : animations)
        if (Animation* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    animationSnapshot_ = std::move(animations);
    std::vector<Ref<Animator>> animators = std::move(animatorSnapshot_);
    animators.assign(animators_.begin(), animators_.end());
    for (auto& ref : animators)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    animatorSnapshot_ = std::move(animators);
    // Members destroyed without being disabled leave dead handles; none can appear while no
    // object is destroyed, so the lists are swept only after some were.
    const uint64_t destroyed = Engine::Get().messages().destroyed;
    if (destroyed == sweptAt_) return;
    sweptAt_ = destroyed;
    std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace eng
