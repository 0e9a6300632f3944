/*
 * Backs the four phase methods with one Send, which turns the message text into an engine name and
 * wraps the number as its argument; a missing target or an empty message name sends nothing.
 */
#include "lessons/setups/state/actions/SSSendFloatMessage.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSSendFloatMessage, StepSetupObj,
              fields(messageTarget, sendOnEnter, onEnterParamenter, sendOnExit, onExitParamenter, sendOnRefresh,
                     onRefreshParameter, sendOnInterrupt, onInterruptParamenter),
              methods(EnterStep, ExitStep))

void SSSendFloatMessage::Send(const std::string& message, float parameter) {
    eng::SceneObject* target = messageTarget.get();
    if (!target || message.empty()) return;
    target->SendMessage(eng::Name(message), eng::Value(parameter), false);
}

}  // namespace tomo
