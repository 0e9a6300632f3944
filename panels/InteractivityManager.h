#pragma once
// The registry of interactive tips shown behind the top bar's tip buttons.
#include "engine/core/Engine.h"

namespace tomo {

class InteractivityManager : public eng::Behaviour {
    TOMO_COMPONENT(InteractivityManager)

    enum class TipType { PULSE = 0, TOGGLE = 1, SELECTABLE = 2 };

    static constexpr const char* objectName = "InteractivityManager";

    // The scene's registry, made on first call under the "Managers" object.
    static InteractivityManager& Instance();
};

}  // namespace tomo
