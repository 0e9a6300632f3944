#pragma once
// Values that scenes author as text and send with a chosen type. Numbers are read the same way
// whatever the user's language ("2.5" is two and a half everywhere); text that does not read as
// the chosen type gives nothing and is logged.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types/Type.h"
#include "engine/core/types/Value.h"

namespace eng {
class SceneObject;
}

namespace tomo {

enum class MessageType { String = 0, Int = 1, Float = 2 };
TOMO_ENUM(MessageType, String, Int, Float)

// The contact signals spell the same three types in capitals.
enum class SignalType { STRING = 0, INT = 1, FLOAT = 2 };
TOMO_ENUM(SignalType, STRING, INT, FLOAT)

// `text` as the value of that type; nullopt (with a warning naming `sender`) when it does not
// parse as the number asked for.
std::optional<eng::Value> TypedValue(MessageType type, const std::string& text, std::string_view sender);
std::optional<eng::Value> TypedValue(SignalType type, const std::string& text, std::string_view sender);

// A named message that needs a receiver: a target without the method is reported in the log, and
// so is a missing target (naming `sender`).
void SendRequired(eng::SceneObject* target, const std::string& method, const eng::Value& arg,
                  std::string_view sender);

}  // namespace tomo
