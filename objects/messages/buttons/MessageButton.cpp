/*
 * Sends a message to the target on a click, with the value text converted to the chosen type if
 * there is any. Only a send with a value sets `clicked`, which blocks further clicks until
 * OnMouseUp clears it.
 */
#include "objects/messages/buttons/MessageButton.h"

#include "engine/anim/Animation.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MessageButton, eng::Behaviour, fields(messageType, messageMethod, message, messageTarget),
              methods(OnClick, OnMouseUp))

void MessageButton::OnClick() {
    if (clicked) return;
    if (message.empty()) {
        SendPlain();
        return;
    }
    // A text that does not parse leaves the button unclicked, so it can be pressed again at once.
    if (!SendTyped()) return;
    clicked = true;
    PlayButtonDown();
}

void MessageButton::OnMouseUp() {
    if (!clicked) return;
    clicked = false;
    PlayButtonDown();
}

bool MessageButton::SendPlain() {
    SendRequired(messageTarget.get(), messageMethod, {}, GetType().name() + " " + name());
    return true;
}

bool MessageButton::SendTyped() {
    const std::string sender = GetType().name() + " " + name();
    auto value = TypedValue(messageType, message, sender);
    if (!value) return false;
    SendRequired(messageTarget.get(), messageMethod, *value, sender);
    return true;
}

void MessageButton::PlayButtonDown() const {
    if (auto* a = GetComponent<eng::Animation>()) a->Play("ButtonDown");
}

}  // namespace tomo
