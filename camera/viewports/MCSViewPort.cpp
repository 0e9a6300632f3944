/*
 * Writes one rectangle to the cameras of up to two controllers, passing over a controller that has
 * no camera.
 */
#include "camera/viewports/MCSViewPort.h"

#include "camera/viewports/T110Hacker.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSViewPort, eng::Behaviour, fields(targetCam, subCamera))

namespace {

void Apply(MCam* controller, eng::Vector2 size, eng::Vector2 position) {
    if (!controller || !controller->targetCamera) return;
    // Position goes first: size (0.7, 1) at (0.3, 0) becomes x 0.3, y 0, width 0.7, height 1.
    controller->targetCamera->rect = eng::Rect{position.x, position.y, size.x, size.y};
}

}  // namespace

void MCSViewPort::Awake() {
    if (!targetCam) targetCam = GetComponent<MCam>();
}

void MCSViewPort::SetProp(eng::Vector2 size, eng::Vector2 position) {
    if (!targetCam || T110Hacker::ShouldBlockCameraRect()) return;
    Apply(targetCam.get(), size, position);
    Apply(subCamera.get(), size, position);
}

}  // namespace tomo
