#pragma once
// The current engine's playing animations and animators, advanced in the Phase::Animation hook.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/Object.h"

namespace eng {

class Animation;
class Animator;

class AnimationSystem {
public:
    static AnimationSystem& Get() { return eng::Subsystem<AnimationSystem>(); }
    void Install(Engine& engine);
    void Add(Animation* a);
    void Add(Animator* a);
    void Remove(Animation* a);
    void Remove(Animator* a);
    void Advance(float dt);

private:
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animationSnapshot_;
    std::vector<Ref<Animator>> animatorSnapshot_;
    uint64_t sweptAt_ = 0;  // the engine's count of destroyed objects at the last sweep
};

}  // namespace eng
