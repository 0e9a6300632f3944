/*
 * Sends one text under one method name to each target that still resolves, without requiring that
 * a receiver has the method.
 */
#include "objects/messages/terminals/MessageTerminal.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MessageTerminal, eng::Behaviour, fields(targets))

void MessageTerminal::Redistribute(const std::string& method, const std::string& message) {
    const eng::Name name(method);
    const auto list = targets;  // a receiver may change the list
    for (const auto& t : list)
        if (auto* o = t.get()) o->SendMessage(name, eng::Value(message), false);
}

}  // namespace tomo
