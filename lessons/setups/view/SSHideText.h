#pragma once
// Step set-up that closes the side text panel while its step is shown and opens it again on
// leaving when it was open at the entry.
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSHideText : public StepSetupObj {
    TOMO_COMPONENT(SSHideText)

    void EnterStep() override { ToHide(); }
    void ExitStep() override { ToShow(); }

    // Notes whether the panel shows, then closes it.
    void ToHide();
    // Opens the panel when it showed at the entry; a second leaving does nothing.
    void ToShow();
    bool panelWasOn() const { return wasOn; }
    std::string DebugState() const override { return wasOn ? "wasOn" : "wasOff"; }

private:
    bool wasOn = true;
};

}  // namespace tomo
