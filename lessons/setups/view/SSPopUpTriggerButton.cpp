/*
 * Forwards entry and leaving to the pop-up trigger manager and saves no earlier id, so leaving
 * does not bring back a previous selection.
 */
#include "lessons/setups/view/SSPopUpTriggerButton.h"

#include "engine/core/types/TypeBuilder.h"
#include "panels/popups/PopUpTriggerManager.h"

namespace tomo {

TOMO_REGISTER(SSPopUpTriggerButton, StepSetupObj, fields(virtualStepID), methods(EnterStep, ExitStep))

void SSPopUpTriggerButton::EnterStep() { PopUpTriggerManager::StepWasSelected(virtualStepID); }
void SSPopUpTriggerButton::ExitStep() { PopUpTriggerManager::StepWasSelected(""); }

}  // namespace tomo
