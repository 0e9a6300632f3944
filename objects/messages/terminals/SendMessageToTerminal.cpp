#include "objects/messages/terminals/SendMessageToTerminal.h"

#include "camera/input/ScreenInput.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SendMessageToTerminal, eng::Behaviour, fields(method, message, targetTerminal, hitbox),
              methods(GetColliderInChildren))

void SendMessageToTerminal::Awake() {
    // Without a hitbox the gesture layer would take a click anywhere as this button's.
    if (auto* c = hitbox.get()) ScreenInput::ShortClick(this, [this] { OnShortClick(); }, c, 0);
}

void SendMessageToTerminal::OnShortClick() {
    if (auto* t = targetTerminal.get()) t->Redistribute(method, message);
}

void SendMessageToTerminal::GetColliderInChildren() { hitbox = GetComponentInChildren<eng::Collider>(true); }

}  // namespace tomo
