/*
 * Registers a short click on each hitbox at Awake and answers it by handing the object's name,
 * read at click time, to the terminal.
 */
#include "objects/messages/terminals/SendNameToTerminal.h"

#include "camera/input/ScreenInput.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SendNameToTerminal, eng::Behaviour, fields(method, targetTerminal, hitboxes),
              methods(GetColliderInChildren))

void SendNameToTerminal::Awake() {
    // Runs once: hitboxes listed later get no handler here.
    for (const auto& h : hitboxes)
        if (auto* c = h.get()) ScreenInput::ShortClick(this, [this] { OnShortClick(); }, c, 0);
}

void SendNameToTerminal::OnShortClick() {
    if (auto* t = targetTerminal.get()) t->Redistribute(method, name());
}

void SendNameToTerminal::GetColliderInChildren() {
    // Cleared first, so a repeated call does not list colliders twice.
    hitboxes.clear();
    for (auto* c : GetComponentsInChildren<eng::Collider>(true)) hitboxes.emplace_back(c);
}

}  // namespace tomo
