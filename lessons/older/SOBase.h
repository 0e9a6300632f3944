#pragma once
// A hook of an older step object: a component on the step object that its opening and closing
// call before the step's commands run.
#include "engine/core/objects/Component.h"

namespace tomo {

class SOBase : public eng::Behaviour {
    TOMO_COMPONENT(SOBase)

    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
};

}  // namespace tomo
