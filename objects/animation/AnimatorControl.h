#pragma once
// A model's animation timeline component. In this build it holds no parts and plays nothing:
// it is a component type that scenes and set-up records can name and refer to.
#include "engine/core/Component.h"

namespace tomo {

class AnimatorControl : public eng::Behaviour {
    TOMO_COMPONENT(AnimatorControl)
};

}  // namespace tomo
