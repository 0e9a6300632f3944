/*
 * Turns the two drag messages into state changes. A drag panel sends them by name, so the handler
 * names registered here must match its strings.
 */
#include "panels/widgets/motion/DragReceivers.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OnDragDeactivateButton, eng::Behaviour, fields(targetButton), methods(OnDragStart, OnDragEnd))
TOMO_REGISTER(OnDragObjectSwitch, ObjectSwitch, methods(OnDragStart, OnDragEnd))

void OnDragDeactivateButton::OnDragStart() {
    if (eng::Button* b = targetButton.get()) b->SetEnabled(false);
}

void OnDragDeactivateButton::OnDragEnd() {
    if (eng::Button* b = targetButton.get()) b->SetEnabled(true);
}

void OnDragObjectSwitch::OnDragStart() {
    // Both flags are written whatever they held before, so a repeated message changes nothing
    // more.
    activateA = false;
    wasA = true;
}

void OnDragObjectSwitch::OnDragEnd() {
    activateA = true;
    wasA = false;
}

}  // namespace tomo
