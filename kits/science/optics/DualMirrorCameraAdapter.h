#pragma once
// Places its camera object (a child of a mirror) where the viewer's mirror image stands: behind
// the mirror, at the viewer's distance, looking back through the mirror, so that a second mirror
// showing this camera shows what the first one reflects. Every frame.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class DualMirrorCameraAdapter : public eng::Behaviour {
    TOMO_COMPONENT(DualMirrorCameraAdapter)

    eng::Ref<eng::Camera> myCam;  // the viewer; empty: the main camera

    void Place();

protected:
    void Update() override { Place(); }
};

}  // namespace tomo
