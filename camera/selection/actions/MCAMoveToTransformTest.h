#pragma once
// A single click on its object's collider (the "SingleClick" pointer message) selects the object
// on camera `targetCam` (empty: the first camera) and moves that camera to `targetTransform`
// through the object's move behaviour.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"

namespace tomo {

class MCAMoveToTransformTest : public eng::Behaviour {
    TOMO_COMPONENT(MCAMoveToTransformTest)

    std::string targetCam;
    eng::Ref<eng::Transform> targetTransform;

    void SingleClick();
};

}  // namespace tomo
