#pragma once
// The clipboard that text fields copy to and paste from, kept per engine. A window hands it the
// system's clipboard (SetSystem) while it is open; without one (headless runs, tests) the text
// stays inside the engine.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Clipboard {
public:
    // The system's clipboard: a read that fails gives no text (nothing to paste).
    struct System {
        std::function<std::optional<std::string>()> read;
        std::function<void(const std::string&)> write;
    };

    // The text on the clipboard; none when the system's could not be read.
    static std::optional<std::string> Text();
    static void SetText(std::string_view text);
    // Replaces the engine's own clipboard by the system's; an empty System goes back to it.
    static void SetSystem(System system);
    static bool usesSystem();
};

}  // namespace eng
