#pragma once
// Step set-up that gives one material of an object's renderer a new main texture for a step;
// leaving puts back the texture the slot held when the scene was loaded.
#include <memory>

#include "engine/scene3d/looks/Texture.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSChangeTexture : public StepSetupObj {
    TOMO_COMPONENT(SSChangeTexture)

    eng::Ref<eng::SceneObject> targetMesh;
    int materialNumber = 0;
    std::shared_ptr<eng::Texture2D> newTexture;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override {}

    std::shared_ptr<eng::Texture> originalTexture;

    std::string DebugState() const override;

protected:
    // Read with the scene, so an inactive holder has it too.
    void OnLoaded() override { TakeOriginal(); }

private:
    eng::Material* Slot(bool warn = true);
    void TakeOriginal();
    bool taken_ = false;
    WarnOnce badSlot_;
};

}  // namespace tomo
