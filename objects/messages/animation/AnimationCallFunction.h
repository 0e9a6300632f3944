#pragma once
// Relays an animation event: `CallFunction` sends `function` to `target`.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class AnimationCallFunction : public eng::Behaviour {
    TOMO_COMPONENT(AnimationCallFunction)

    eng::Ref<eng::SceneObject> target;
    std::string function;

    void CallFunction();
};

}  // namespace tomo
