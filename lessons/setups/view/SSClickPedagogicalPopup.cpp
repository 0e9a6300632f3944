/*
 * Simulates a press of the pop-up button, either directly from EnterStep or through a routine that
 * waits and then calls Press. click_ holds the pending wait, and both entering and leaving stop
 * it, so one set-up has at most one wait running. hasBeenAccessed is set by the press and not by
 * the entry, so a step left during the wait tries again next time.
 */
#include "lessons/setups/view/SSClickPedagogicalPopup.h"

#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupManager.h"
#include "panels/popups/PopUpTriggerManager.h"

namespace tomo {

TOMO_REGISTER(SSClickPedagogicalPopup, StepSetupObj, fields(delayInSeconds, onlyAtFirstAccess),
              methods(EnterStep, ExitStep))

namespace {

// The wait runs on the step set-up manager's object: a holder may be inactive, and routines of
// inactive objects do not run.
eng::Routine PressLater(eng::Ref<SSClickPedagogicalPopup> setup, float delay) {
    co_await eng::Seconds(delay);
    if (SSClickPedagogicalPopup* s = setup.get()) s->Press();
}

}  // namespace

void SSClickPedagogicalPopup::EnterStep() {
    if (onlyAtFirstAccess && hasBeenAccessed) return;
    Stop();
    if (delayInSeconds > 0)
        click_ = StepSetupManager::Instance().StartRoutine(PressLater(eng::Ref<SSClickPedagogicalPopup>(this), delayInSeconds));
    else
        Press();
}

void SSClickPedagogicalPopup::ExitStep() { Stop(); }

void SSClickPedagogicalPopup::Press() {
    // Cleared before the click, so a Stop reached from inside it does not try to stop the routine
    // that is making this call.
    click_ = {};
    PopUpTriggerManager::SimulatePedagogicalClick();
    hasBeenAccessed = true;
}

void SSClickPedagogicalPopup::Stop() {
    if (!click_) return;
    if (eng::Engine* e = eng::Engine::Current()) e->StopRoutine(click_);
    click_ = {};
}

std::string SSClickPedagogicalPopup::DebugState() const {
    return std::string(hasBeenAccessed ? "accessed" : "not accessed") + (click_ ? " waiting" : "");
}

}  // namespace tomo
