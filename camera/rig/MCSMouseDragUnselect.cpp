/*
 * Listens for the start of a drag alone, so the movement that follows has no further effect here.
 */
#include "camera/rig/MCSMouseDragUnselect.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseDragUnselect, MCSelfInput, fields(targetButton))

void MCSMouseDragUnselect::Start() {
    ScreenInput::DragStart(this, [this] { OnDragStart(); }, nullptr, targetButton);
}

void MCSMouseDragUnselect::OnDragStart() {
    if (MCam* cam = targetCamera.get()) cam->UnSelect(false);
}

}  // namespace tomo
