#pragma once
// Step set-up that sends a named message, with an optional text argument, to an object's
// components in each of the four phases (no receiver required).
#include <string>

#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSSendMessage : public StepSetupObj {
    TOMO_COMPONENT(SSSendMessage)

    eng::Ref<eng::SceneObject> messageTarget;
    std::string sendOnEnter;
    std::string onEnterParamenter;
    std::string sendOnExit;
    std::string onExitParamenter;
    std::string sendOnRefresh;
    std::string onRefreshParameter;
    std::string sendOnInterrupt;
    std::string onInterruptParamenter;

    void EnterStep() override { Send(sendOnEnter, onEnterParamenter); }
    void ExitStep() override { Send(sendOnExit, onExitParamenter); }
    void InterruptStep() override { Send(sendOnInterrupt, onInterruptParamenter); }
    void RefreshStep() override { Send(sendOnRefresh, onRefreshParameter); }

private:
    // An empty parameter sends the message without an argument.
    void Send(const std::string& message, const std::string& parameter);
};

}  // namespace tomo
