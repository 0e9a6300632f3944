/*
 * Start settles which camera to use, or logs an error and disables the component; Update then
 * derives the width.
 */
#include "camera/viewports/KeepCameraConstantAspectRatio.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"

namespace tomo {

TOMO_REGISTER(KeepCameraConstantAspectRatio, eng::Behaviour, fields(myCam, aspect))

void KeepCameraConstantAspectRatio::Start() {
    if (!myCam) myCam = GetComponent<eng::Camera>();
    if (myCam) return;
    eng::Log::Error("Improperly set up KeepCameraConstantAspectRatio");
    SetEnabled(false);
}

void KeepCameraConstantAspectRatio::Update() {
    if (!myCam || eng::Screen::width() <= 0 || eng::Screen::height() <= 0) return;
    float screenAspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    // On a 1600 by 800 screen an aspect of 1 gives 1 / 2 = 0.5: 800 pixels, square at full height.
    myCam->rect.width = aspect / screenAspect;
}

}  // namespace tomo
