#pragma once
// Switches a set of objects on or off. It acts only when the value to apply changes, so objects
// switched by other means in between keep their state.
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct ActiveControlMark : TweenMark {
    TOMO_RECORD(ActiveControlMark)
    bool goActive = true;
};

class ActiveObjectsControl : public TweenOf<ActiveControlMark> {
    TOMO_COMPONENT(ActiveObjectsControl)

    std::vector<eng::Ref<eng::SceneObject>> childrenToControl;

protected:
    void Calculate() override;
    void Idle() override {}

private:
    bool firstPassDone = false;
    bool lastPassValue = false;
};

}  // namespace tomo
