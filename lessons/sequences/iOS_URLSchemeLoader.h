#pragma once
// The URL hand-off on iOS: another app opens the book by a URL that carries sequence files and
// the id of the sequence to open; the native layer keeps that URL in the preference
// "urlSchemeArgs". The component runs the hand-off when it is created and whenever the
// application regains focus.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class iOS_URLSchemeLoader : public eng::Behaviour {
    TOMO_COMPONENT(iOS_URLSchemeLoader)

    static inline const std::string prefKey = "urlSchemeArgs";

    // Only on iOS and with a non-blank preference: writes the payload's accepted files to their
    // stored paths (refused entries are logged with the reason), reads the track files again when
    // a track file was written, and with executeSDHook clears the preference and asks to open the
    // payload's sequence. A payload that cannot be read (bad escape, fewer than seven fields)
    // writes nothing, opens nothing and leaves the preference as it was.
    static void ParseURLSchemeArgs(bool executeSDHook);

protected:
    void Awake() override;
    void OnApplicationFocus(bool focus) override;
};

}  // namespace tomo
