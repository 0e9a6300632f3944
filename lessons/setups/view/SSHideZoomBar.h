#pragma once
// Step set-up that hides the bar inside the zoom slider object (its first child) while its step
// is shown; the whole object stays as the pupil's preference set it.
#include <string>

#include "engine/core/objects/SceneObject.h"
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSHideZoomBar : public StepSetupObj {
    TOMO_COMPONENT(SSHideZoomBar)

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

    eng::SceneObject* bar() const { return zoomBar.get(); }
    std::string DebugState() const override { return zoomBar ? "bar=" + zoomBar->name : "bar=-"; }

private:
    eng::Ref<eng::SceneObject> zoomBar;
    bool warned_ = false;
};

}  // namespace tomo
