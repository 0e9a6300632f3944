/*
 * Gives the four phase methods one Send, which does nothing without a target or a message name. A
 * phase with no message is therefore silent, while an empty parameter still sends, with a
 * default-made Value in its place.
 */
#include "lessons/setups/state/actions/SSSendMessage.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSSendMessage, StepSetupObj,
              fields(messageTarget, sendOnEnter, onEnterParamenter, sendOnExit, onExitParamenter, sendOnRefresh,
                     onRefreshParameter, sendOnInterrupt, onInterruptParamenter),
              methods(EnterStep, ExitStep))

void SSSendMessage::Send(const std::string& message, const std::string& parameter) {
    eng::SceneObject* target = messageTarget.get();
    if (!target || message.empty()) return;
    target->SendMessage(eng::Name(message), parameter.empty() ? eng::Value{} : eng::Value(parameter), false);
}

}  // namespace tomo
