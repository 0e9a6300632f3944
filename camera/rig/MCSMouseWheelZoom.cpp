/*
 * Hands the negated, scaled wheel movement to the camera's zoom: a movement of 2 at scale 3
 * becomes -6, and zero is skipped.
 */
#include "camera/rig/MCSMouseWheelZoom.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseWheelZoom, MCSelfInput, fields(invertAxis))

void MCSMouseWheelZoom::Start() {
    ScreenInput::Wheel(this, [this] { OnWheel(); });
}

void MCSMouseWheelZoom::OnWheel() {
    MCam* cam = targetCamera.get();
    if (!cam) return;
    float w = ScreenInput::mouseWheel();
    if (invertAxis) w = -w;
    if (w != 0) cam->ZoomBy(-(w * scale), true);
}

}  // namespace tomo
