/*
 * Forwards entry and leaving to the interactivity manager; no earlier state is saved, so leaving
 * hides toggles that already showed.
 */
#include "lessons/setups/view/SSSetTipActive.h"

#include "engine/core/types/TypeBuilder.h"
#include "panels/tips/InteractivityManager.h"

namespace tomo {

TOMO_REGISTER(SSSetTipActive, StepSetupObj, methods(EnterStep, ExitStep))

void SSSetTipActive::EnterStep() { InteractivityManager::ShowToggles(); }
void SSSetTipActive::ExitStep() { InteractivityManager::HideToggles(); }

}  // namespace tomo
