#pragma once
// Step set-up that places a transform for a step, as local or world pose; with `fixate` the
// pose is written again every 0.03 s until the step is left, pinning the target.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSSetTransformPosition : public StepSetupObj {
    TOMO_COMPONENT(SSSetTransformPosition)

    static constexpr float kFixInterval = 0.03f;

    eng::Ref<eng::Transform> target;
    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity;
    bool local = true;
    bool fixate = false;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

    // The writes the repetition calls.
    void FixLocalRotation();
    void FixGlobalRotation();

private:
    WarnOnce missingTarget_;
};

}  // namespace tomo
