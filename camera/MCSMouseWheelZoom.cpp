/*
 * Subscribes to the mouse wheel at Start and turns its movement into field of view changes.
 */
#include "camera/MCSMouseWheelZoom.h"

#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseWheelZoom, MCSelfInput, fields(invertAxis))

void MCSMouseWheelZoom::Start() {
    Keep(ScreenInput::Wheel([self = eng::Ref<MCSMouseWheelZoom>(this)] {
        if (self) self->OnWheel();
    }));
}

void MCSMouseWheelZoom::OnWheel() {
    MCam* cam = targetCamera.get();
    if (!cam) return;
    float w = ScreenInput::mouseWheel();
    if (invertAxis) w = -w;
    // A wheel of 2 at scale 5 gives -10, a narrower view.
    if (w != 0) cam->ZoomBy(-(w * scale), true);
}

}  // namespace tomo
