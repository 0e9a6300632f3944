#pragma once
// A scene object paired with an animation part, as scenes record it. Nothing reads it.
#include <string>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"

namespace eng {
class SceneObject;
}

namespace tomo {

struct HiddenObj {
    TOMO_RECORD(HiddenObj)
    eng::Ref<eng::SceneObject> obj;
    std::string animationPart;
};

}  // namespace tomo
