/*
 * Converts each scaled drag delta from camera axes to a world offset and interrupts the camera's
 * current motion before applying it, so that the two do not compete.
 */
#include "camera/rig/MCSMouseDragMove.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseDragMove, MCSelfInput, fields(targetButton))

void MCSMouseDragMove::Start() {
    ScreenInput::Drag(this, [this] { OnDrag(); }, nullptr, targetButton);
}

void MCSMouseDragMove::OnDrag() {
    MCam* cam = targetCamera.get();
    if (!cam) return;
    eng::Vector2 d = ScreenInput::deltaPos();
    eng::Vector3 offset = CameraToWorld(*cam, eng::Vector3{d.x, d.y, 0} * scale);
    cam->Interrupt();
    cam->MoveBy(offset);
}

}  // namespace tomo
