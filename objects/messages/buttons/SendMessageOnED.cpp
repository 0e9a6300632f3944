/*
 * Sends one message on enabling and another on disabling, both through SendAll, to the same list
 * of objects.
 */
#include "objects/messages/buttons/SendMessageOnED.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SendMessageOnED, eng::Behaviour,
              fields(targetObjects, enableMessage, useEnableParameter, enableParameter, disableMessage,
                     useDisableParameter, disableParameter))

void SendMessageOnED::OnEnable() { SendAll(enableMessage, useEnableParameter, enableParameter); }

void SendMessageOnED::OnDisable() { SendAll(disableMessage, useDisableParameter, disableParameter); }

void SendMessageOnED::SendAll(const std::string& message, bool useParameter, const std::string& parameter) const {
    // The flag decides, not the text: an empty parameter with the flag set still goes out as a
    // string value.
    const eng::Value arg = useParameter ? eng::Value(parameter) : eng::Value();
    // A copy: a receiver may change the list.
    const auto objects = targetObjects;
    // Empty references are skipped; an object listed twice gets the message twice.
    for (const auto& t : objects)
        if (auto* o = t.get()) o->SendMessage(eng::Name(message), arg, false);
}

}  // namespace tomo
