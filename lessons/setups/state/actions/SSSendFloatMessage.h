#pragma once
// Step set-up that sends a named message with a number argument (0 included) to an object's
// components in each of the four phases (no receiver required).
#include <string>

#include "lessons/setups/state/SetupObjects.h"

namespace tomo {

class SSSendFloatMessage : public StepSetupObj {
    TOMO_COMPONENT(SSSendFloatMessage)

    eng::Ref<eng::SceneObject> messageTarget;
    std::string sendOnEnter;
    float onEnterParamenter = 0;
    std::string sendOnExit;
    float onExitParamenter = 0;
    std::string sendOnRefresh;
    float onRefreshParameter = 0;
    std::string sendOnInterrupt;
    float onInterruptParamenter = 0;

    void EnterStep() override { Send(sendOnEnter, onEnterParamenter); }
    void ExitStep() override { Send(sendOnExit, onExitParamenter); }
    void InterruptStep() override { Send(sendOnInterrupt, onInterruptParamenter); }
    void RefreshStep() override { Send(sendOnRefresh, onRefreshParameter); }

private:
    void Send(const std::string& message, float parameter);
};

}  // namespace tomo
