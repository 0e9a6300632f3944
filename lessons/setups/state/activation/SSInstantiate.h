#pragma once
// Step set-up that makes an instance of a template for a step and destroys it when the step is
// left. It keeps a weak handle on its one instance, so leaving twice destroys it once and an
// instance destroyed by someone else is simply gone.
#include <string>

#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSInstantiate : public StepSetupObj {
    TOMO_COMPONENT(SSInstantiate)

    eng::Ref<eng::Transform> targetParent;
    // The template's resource path ("Scene/Probe").
    std::string TemplateToInstantiate;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override {
        ExitStep();
        EnterStep();
    }

    eng::SceneObject* instance() const { return instance_.get(); }
    // Binds the materials of every renderer under the instance (inactive ones included) to the
    // shader registered under their shader's name; a missing one is logged and skipped.
    static void ResetShaders(eng::SceneObject* instance);

    std::string DebugState() const override;

private:
    eng::Ref<eng::SceneObject> instance_;
    WarnOnce missingTemplate_;
};

}  // namespace tomo
