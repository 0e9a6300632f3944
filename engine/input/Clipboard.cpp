/*
 * Routes clipboard reads and writes either to the system's callbacks or to a text held per engine.
 * Each call looks at the callbacks afresh, so SetSystem takes effect at once.
 */
#include "engine/input/Clipboard.h"

#include "engine/core/Engine.h"

namespace eng {
namespace {

struct ClipboardState {
    std::string text;  // the engine's own, used while no system clipboard is set
    Clipboard::System system;
};

ClipboardState& S() { return Subsystem<ClipboardState>(); }

}  // namespace

std::optional<std::string> Clipboard::Text() {
    auto& s = S();
    if (s.system.read) return s.system.read();
    return s.text;
}

void Clipboard::SetText(std::string_view text) {
    auto& s = S();
    if (s.system.write) s.system.write(std::string(text));
    else s.text = text;
}

void Clipboard::SetSystem(System system) {
    auto& s = S();
    // Both callbacks or neither: half a pair would let copy and paste use different clipboards. It
    // also lets usesSystem test read alone.
    if (!system.read || !system.write) system = {};
    s.system = std::move(system);
}

bool Clipboard::usesSystem() { return static_cast<bool>(S().system.read); }

}  // namespace eng
