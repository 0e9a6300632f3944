/*
 * Overwrites the main camera's background colour and keeps the earlier colour together with the
 * camera it came from. Entry and refresh use whichever camera is main at that moment, while
 * leaving writes to the remembered one, so a change of main camera in between does not put the
 * colour on another camera.
 */
#include "lessons/setups/state/looks/SSSetACameraBackgroundColor.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(SSSetACameraBackgroundColor, StepSetupObj, fields(newBackGround), methods(EnterStep, ExitStep))

eng::Camera* SSSetACameraBackgroundColor::MainCamera() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) noCamera_("SSSetACameraBackgroundColor on " + name() + ": no main camera");
    return cam;
}

void SSSetACameraBackgroundColor::EnterStep() {
    eng::Camera* cam = MainCamera();
    if (!cam) return;
    // Saved only on an entry after a leaving: an entry without one keeps the value to restore.
    if (!toRestore_) {
        saved_ = cam->backgroundColor;
        savedFrom_ = eng::Ref<eng::Camera>(cam);
        toRestore_ = true;
    }
    cam->backgroundColor = newBackGround;
}

void SSSetACameraBackgroundColor::ExitStep() {
    if (!toRestore_) return;
    toRestore_ = false;
    // When the remembered camera can no longer be reached, the saved colour is dropped, as
    // toRestore_ is already cleared.
    if (eng::Camera* cam = savedFrom_.get()) cam->backgroundColor = saved_;
}

void SSSetACameraBackgroundColor::RefreshStep() {
    if (eng::Camera* cam = MainCamera()) cam->backgroundColor = newBackGround;
}

std::string SSSetACameraBackgroundColor::DebugState() const {
    return "saved=" + saved_.ToString() + (toRestore_ ? " (to restore)" : "");
}

}  // namespace tomo
