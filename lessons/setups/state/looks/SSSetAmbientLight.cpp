#include "lessons/setups/state/looks/SSSetAmbientLight.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Light.h"

namespace tomo {

TOMO_REGISTER(SSSetAmbientLight, StepSetupObj, fields(ambientLightToSet), methods(EnterStep, ExitStep))

void SSSetAmbientLight::EnterStep() {
    // Saved only on an entry after a leaving: an entry without one keeps the value to restore.
    if (!toRestore_) saved_ = eng::RenderSettings::ambientLight();
    toRestore_ = true;
    RefreshStep();
}

void SSSetAmbientLight::ExitStep() {
    if (!toRestore_) return;
    toRestore_ = false;
    eng::RenderSettings::ambientLight() = saved_;
}

void SSSetAmbientLight::RefreshStep() { eng::RenderSettings::ambientLight() = ambientLightToSet; }

std::string SSSetAmbientLight::DebugState() const {
    return "saved=" + saved_.ToString() + (toRestore_ ? " (to restore)" : "");
}

}  // namespace tomo
