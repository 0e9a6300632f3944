/*
 * Converts authored text to a typed value and sends it to a target that must exist. Failure
 * travels as nullopt from Number through TypedValue, so a caller has to test the result before it
 * sends; the log line is already written by then.
 */
#include "objects/messages/terminals/TypedMessage.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/text/Culture.h"

namespace tomo {

namespace {

template <class N>
std::optional<eng::Value> Number(std::optional<N> parsed, const std::string& text, std::string_view sender,
                                 const char* kind) {
    if (parsed) return eng::Value(*parsed);
    eng::Log::Warning(std::string(sender) + ": \"" + text + "\" is not a valid " + kind + "; nothing sent");
    return std::nullopt;
}

}  // namespace

std::optional<eng::Value> TypedValue(MessageType type, const std::string& text, std::string_view sender) {
    switch (type) {
    case MessageType::Int: return Number(eng::ParseInt(text), text, sender, "Int");
    case MessageType::Float: return Number(eng::ParseFloat(text), text, sender, "Float");
    case MessageType::String: break;
    }
    // Text needs no parsing, so a String always yields a value, even an empty one.
    return eng::Value(text);
}

std::optional<eng::Value> TypedValue(SignalType type, const std::string& text, std::string_view sender) {
    // The cast relies on both enums using the same numbers (INT and Int are both 1); renumbering
    // one alone would mix up the types.
    return TypedValue(static_cast<MessageType>(static_cast<int>(type)), text, sender);
}

void SendRequired(eng::SceneObject* target, const std::string& method, const eng::Value& arg,
                  std::string_view sender) {
    if (!target) {
        eng::Log::Warning(std::string(sender) + ": no target for " + method);
        return;
    }
    target->SendMessage(eng::Name(method), arg, true);
}

}  // namespace tomo
