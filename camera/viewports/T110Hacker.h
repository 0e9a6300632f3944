#pragma once
// A workaround for one tablet model whose main camera needs a separate background camera to
// clear the screen: there a troublesome camera is kept disabled and drawn by hand every
// `repeatTime` seconds while one of the render panels shows and no blocker does, and two apps
// keep their camera viewports fixed.
#include <vector>

#include "camera/rig/MCSGDefault.h"
#include "engine/core/routines/Routine.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class T110Hacker : public eng::Behaviour {
    TOMO_COMPONENT(T110Hacker)

    eng::Ref<eng::Camera> problemCamera;
    std::vector<eng::Ref<eng::SceneObject>> renderPanels;
    std::vector<eng::Ref<eng::SceneObject>> blockers;
    eng::Ref<MCSGDefault> mainCam;

    static constexpr float firstDelay = 0.2f;

    // True on Android when the device model contains "T110": the device of the book's settings
    // when they name Android, else the one the program runs on.
    static bool ShouldUseBackgroundCameraHack();
    // On such a device, for the apps "Zintora" and "Ruskavel": viewports stay as the scene set them.
    static bool ShouldBlockCameraRect();

    // The repeated check: on such a device, with a render panel shown and no blocker shown,
    // draws `problemCamera` once in the next frame.
    void RenderCamera();
    // Whether the check would draw now (a panel shown, no blocker shown, on such a device).
    bool WouldRender() const;
    float repeatTime() const { return repeatTime_; }

protected:
    void Start() override;

private:
    eng::Routine RenderOnce();
    float repeatTime_ = 0.3f;
};

}  // namespace tomo
