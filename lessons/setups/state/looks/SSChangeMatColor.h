#pragma once
// Step set-up that recolours materials of renderers for a step and writes the colours they had
// back when the step is left.
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

struct StepMatColorSetup {
    TOMO_RECORD(StepMatColorSetup)
    eng::Ref<eng::Renderer> highlightable;
    int materialIndex = 0;
    eng::Color color{0, 0, 1, 1};
};

class SSChangeMatColor : public StepSetupObj {
    TOMO_COMPONENT(SSChangeMatColor)

    std::vector<StepMatColorSetup> colors;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override {}

    // The colour of each changed material before the entry (the first saved stays).
    std::vector<std::pair<std::shared_ptr<eng::Material>, eng::Color>> oldColors;

    std::string DebugState() const override;

private:
    bool entered_ = false;  // oldColors are not yet written back
    WarnOnce badSlot_;
};

}  // namespace tomo
