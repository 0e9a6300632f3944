#pragma once
// Short translated messages from delimited tables: ReadMessage("planets_EARTH") reads the table
// "UniqueStrings/planets" and gives, from its first ";" line that has the field "EARTH", the field
// after it for the current language (field languageIndex + 1: English, Brazilian Portuguese,
// Spanish, European Portuguese).
#include <string>

#include "shell/devtools/ContentFromText.h"

namespace tomo {

class MessageStrings {
public:
    // The shared reader (the engine's).
    static ContentFromText& reader();
    static void SetReader(const std::string& filepath);
    // Empty when the message has no "_", the table no such line or the line no such field.
    static std::string ReadMessage(const std::string& message);
    static std::string GetMessage(const std::string& code);

    static constexpr const char* kCannotCut = "CANNOT_CUT";
    static constexpr const char* kReceptacleFull = "RECEPTACLE_NOT_EMPTY";
};

}  // namespace tomo
