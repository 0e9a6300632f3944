/*
 * Routes wheel movement either to the zoom slider or straight to the camera, interrupting the
 * camera's current motion first.
 */
#include "camera/rig/MCSMouseWheelMove.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseWheelMove, MCSelfInput, fields(invertAxis, zoomBarSize))

void MCSMouseWheelMove::Start() {
    ScreenInput::Wheel(this, [this] { OnWheel(); });
}

void MCSMouseWheelMove::OnWheel() {
    MCam* cam = targetCamera.get();
    if (!cam) return;
    float w = ScreenInput::mouseWheel();
    if (invertAxis) w = -w;
    cam->Interrupt();
    // A wheel step of 1 with a bar size of 10 shifts the slider by 0.1; scale matters only in the
    // other branch.
    if (zoomBarSize > 0) {
        if (LessonInterface* ui = SceneInterface())
            ui->SetDeltaZoom(w / zoomBarSize, true);
        else
            eng::Log::Warning("Zoom failed to initilize");
    } else {
        cam->MoveBy(cam->camTransform()->forward() * (w * scale));
    }
}

}  // namespace tomo
