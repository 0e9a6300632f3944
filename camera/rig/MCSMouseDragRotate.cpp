/*
 * Passes drag deltas to the camera as rotation, with a frame counter shared by Update and OnDrag
 * to tell a new drag from a continuing one.
 */
#include "camera/rig/MCSMouseDragRotate.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSMouseDragRotate, MCSelfInput, fields(targetButton, invertX, invertY, ignoreStatic))

namespace {
constexpr int kPauseFrames = 3;
}

void MCSMouseDragRotate::Start() {
    ScreenInput::Drag(this, [this] { OnDrag(); }, nullptr, targetButton);
}

void MCSMouseDragRotate::Update() {
    if (timeout > 0) --timeout;
}

void MCSMouseDragRotate::OnDrag() {
    if (timeout == 0) {
        timeout = kPauseFrames;
        return;
    }
    // Offsets Update's decrement, so steady dragging keeps the counter from running out.
    ++timeout;
    MCam* cam = targetCamera.get();
    if (!cam) return;
    eng::Vector2 delta = ScreenInput::deltaPos();
    if (ignoreStatic && delta.x == 0 && delta.y == 0) return;
    if (invertX) delta.x = -delta.x;
    if (invertY) delta.y = -delta.y;
    cam->Interrupt();
    cam->RotateBy(delta * scale, true);
}

}  // namespace tomo
