#pragma once
// Step set-up that presses the pedagogical pop-up button by itself, after `delayInSeconds`
// (scaled time) or within the entry when there is no delay; with `onlyAtFirstAccess` only until
// one press was made. Leaving before the press cancels it.
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSClickPedagogicalPopup : public StepSetupObj {
    TOMO_COMPONENT(SSClickPedagogicalPopup)

    float delayInSeconds = 0;
    bool onlyAtFirstAccess = true;

    void EnterStep() override;
    void ExitStep() override;

    bool accessed() const { return hasBeenAccessed; }
    bool waiting() const { return static_cast<bool>(click_); }
    // The press (the end of the wait).
    void Press();
    std::string DebugState() const override;

private:
    void Stop();

    bool hasBeenAccessed = false;
    eng::RoutineHandle click_;
};

}  // namespace tomo
