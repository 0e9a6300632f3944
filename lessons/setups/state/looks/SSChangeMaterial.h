#pragma once
// Step set-up that puts a material into one slot of a renderer's own material array for a step
// and puts back, on leaving, what the slot held before the first entry.
#include <memory>

#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

struct StepMaterialSetup {
    TOMO_RECORD(StepMaterialSetup)
    eng::Ref<eng::Renderer> renderer;
    std::shared_ptr<eng::Material> mat;
    int materialIndex = 0;
};

class SSChangeMaterial : public StepSetupObj {
    TOMO_COMPONENT(SSChangeMaterial)

    StepMaterialSetup setup;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    // Puts the material in again; the saved one stays.
    void RefreshStep() override { Put(setup.mat); }

    std::shared_ptr<eng::Material> orig;  // what the slot held before entry

    std::string DebugState() const override;

private:
    bool Put(const std::shared_ptr<eng::Material>& m);
    bool saved_ = false;  // orig holds a value not yet restored
    WarnOnce badSlot_;
};

}  // namespace tomo
