/*
 * Selects its object on the camera, then sends the camera to the target transform, provided both
 * survive the selection.
 */
#include "camera/selection/actions/MCAMoveToTransformTest.h"

#include "camera/core/MCam.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAMoveToTransformTest, eng::Behaviour, fields(targetCam, targetTransform), methods(SingleClick))

void MCAMoveToTransformTest::SingleClick() {
    MCam* cam = MCam::GetInstance(targetCam);
    if (!cam) return;
    // Selecting runs reactions, which may destroy this component or the camera.
    eng::Ref<MCAMoveToTransformTest> self(this);
    eng::Ref<MCam> camRef(cam);
    cam->Select(gameObject(), 100);
    if (self && camRef) cam->MoveTo(targetTransform.get(), true);
}

}  // namespace tomo
