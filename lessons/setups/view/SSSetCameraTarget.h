#pragma once
// Step set-up that aims the camera: entering the step selects `target` on the camera (after an
// optional instant jump to `snapTo` looking at `centre`), so the target's camera behaviours
// carry the camera to it; a target already selected, when it is not to snap again, shows its
// object menu again instead. Leaving and interrupting change nothing. Entered from a reaction to
// a selection, its selection takes over from that one at once.
#include <string>

#include "lessons/StepSetupObj.h"

namespace tomo {

class MCam;

class SSSetCameraTarget : public StepSetupObj {
    TOMO_COMPONENT(SSSetCameraTarget)

    eng::Ref<eng::SceneObject> target;
    std::string targetCam;
    eng::Ref<eng::Transform> snapTo;
    eng::Ref<eng::SceneObject> centre;
    bool instantMove = false;
    bool snapEvenIfAlreadySelected = true;

    void EnterStep() override;
    void ExitStep() override {}
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }
    std::string DebugState() const override;

private:
    void Aim(MCam& cam);
    void Jump(MCam& cam);
    bool warnedNoSnap_ = false;
};

}  // namespace tomo
