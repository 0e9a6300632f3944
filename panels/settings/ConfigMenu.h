#pragma once
// The settings menu, shown and hidden as a whole.
#include "engine/core/Engine.h"

namespace tomo {

class ConfigMenu : public eng::Behaviour {
    TOMO_COMPONENT(ConfigMenu)

    // The scene's settings menu, or null when it has none.
    static ConfigMenu* instance();
    // Shows the menu when hidden, hides it when shown; nothing without a menu.
    static void ToggleConfigMenu();
    bool IsShown() const;
};

}  // namespace tomo
