#include "objects/messages/buttons/Message3DButton.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(Message3DButton, MessageButton, fields(doubleTap), methods(OnMouseDown, ManualSendMessage, ResetCounter))

void Message3DButton::OnMouseDown() {
    if (clicked) return;
    if (!doubleTap) {
        OnClick();
        return;
    }
    // The second tap sends exactly what a single tap sends without doubleTap: the method alone
    // (once) when the value text is empty, otherwise the typed value.
    if (clickCounter > 0) OnClick();
    CancelInvoke("ResetCounter");
    ++clickCounter;
    Invoke("ResetCounter", kTapWindow);
}

void Message3DButton::ManualSendMessage() {
    eng::Log::Info("Received");
    if (message.empty()) {
        SendPlain();
        eng::Log::Info("SentByElse");
        return;
    }
    SendTyped();
    eng::Log::Info("SentByIf");
}

}  // namespace tomo
