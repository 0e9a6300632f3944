#pragma once
// After every frame's updates, sends its message (by default "DoUpdate") to each listed object,
// so that followers and drawers read positions the frame's updates already moved.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class LateUpdater : public eng::Behaviour {
    TOMO_COMPONENT(LateUpdater)

    std::vector<eng::Ref<eng::SceneObject>> objects;
    std::string updateMessage = "DoUpdate";

protected:
    void LateUpdate() override;
};

}  // namespace tomo
