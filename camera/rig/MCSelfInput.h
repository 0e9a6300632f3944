#pragma once
// Base of the camera input behaviours: each works on the controller of its own object and
// removes itself when there is none.
#include "camera/core/MCam.h"
#include "camera/input/ScreenInput.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

class MCSelfInput : public eng::Behaviour {
    TOMO_COMPONENT(MCSelfInput)

    eng::Ref<MCam> targetCamera;
    float scale = 1;

    // Turns a camera-space offset into a world offset.
    static eng::Vector3 CameraToWorld(MCam& cam, eng::Vector3 local);
    // The scene's interface initialiser (which holds the zoom slider), or null without one.
    static LessonInterface* SceneInterface();

protected:
    void Awake() override;
};

}  // namespace tomo
