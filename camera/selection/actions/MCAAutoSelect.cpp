/*
 * Ties the selection of an object to the life of this component. With `onEnable` set, each
 * enabling selects the object; otherwise Start does it once. Select may also start a named routine
 * that holds the camera at `snapTo`, and both OnDisable and UnSelect stop that routine by the same
 * name.
 */
#include "camera/selection/actions/MCAAutoSelect.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAAutoSelect, eng::Behaviour,
              fields(targetCam, onEnable, onDisable, lookAt, snapTo, numberOfFramesToKeepSnapping),
              methods(Select, UnSelect))

namespace {
const eng::Name kSnap("SnapCameraInPlace");
}

void MCAAutoSelect::Start() {
    if (!onEnable) Select();
}

void MCAAutoSelect::OnEnable() {
    if (onEnable) Select();
}

void MCAAutoSelect::OnDisable() {
    StopRoutine(kSnap);
    if (onDisable) UnSelect();
}

void MCAAutoSelect::Select() {
    MCam* cam = MCam::GetInstance(targetCam);
    if (!cam) return;
    if (snapTo) StartRoutine(SnapCameraInPlace(), kSnap);
    cam->Select(gameObject(), 100);
    if (lookAt) cam->LookAt(gameObject(), static_cast<bool>(snapTo));
}

eng::Routine MCAAutoSelect::SnapCameraInPlace() {
    MCam* cam = MCam::GetInstance(targetCam);
    if (!snapTo || !cam) co_return;
    eng::Ref<MCam> camRef(cam);
    camRef->camTransform()->SetPosition(snapTo->position());
    // With a count of 2 the position is written three times: at once, then after each of two
    // frames.
    for (int i = 0; i < numberOfFramesToKeepSnapping; ++i) {
        co_await eng::NextFrame();
        // Checked again because either object may be destroyed during the wait.
        if (!snapTo || !camRef) co_return;
        camRef->camTransform()->SetPosition(snapTo->position());
    }
}

void MCAAutoSelect::UnSelect() {
    StopRoutine(kSnap);
    MCam* cam = MCam::GetInstance(targetCam);
    // Leaves the camera alone when it has since moved on to another target.
    if (cam && cam->targetObject.get() == gameObject()) cam->UnSelect(false);
}

}  // namespace tomo
