/*
 * Supplies the base drag with a world-space plane through the object's position, with the camera's
 * forward direction as its normal.
 */
#include "kits/science/lab/Exp_DragInFrontOfCamera.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(Exp_DragInFrontOfCamera, DragObjectAlongPlane, fields(targetCamera))

void Exp_DragInFrontOfCamera::Start() {
    useLocalSpace = false;
    DragObjectAlongPlane::Initialize();
}

void Exp_DragInFrontOfCamera::CheckPlane() {
    if (!targetCamera) targetCamera = eng::Camera::main();
    eng::Camera* cam = targetCamera.get();
    // Without a camera the plane keeps its previous values.
    if (!cam) return;
    planeOrigin = transform()->position();
    planeNormal = cam->transform()->forward();
    RecalculatePlane();
}

}  // namespace tomo
