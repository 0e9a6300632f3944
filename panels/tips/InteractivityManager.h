#pragma once
// The registry of interactive tips shown behind the top bar's tip buttons, and the state of the
// bar's tip toggle.
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

class IInteractiveTip;

class InteractivityManager : public eng::Behaviour {
    TOMO_COMPONENT(InteractivityManager)

    enum class TipType { PULSE = 0, TOGGLE = 1, SELECTABLE = 2 };

    static constexpr const char* objectName = "InteractivityManager";

    // The tip toggle of the top bar: on while the tips are shown.
    bool togglesOn = false;

    // The scene's registry, made on first call under the "Managers" object.
    static InteractivityManager& Instance();

    // Lists a tip (a component implementing the tip contract) once; a TOGGLE tip is shown or
    // hidden at once to match the toggle.
    void Register(IInteractiveTip* tip);
    // Show (or hide) every registered tip and switch the tip toggle on (or off).
    static void ShowToggles();
    static void HideToggles();
    // The live tips, in registration order.
    std::vector<IInteractiveTip*> Tips() const;

    std::string DebugState() const override;

private:
    struct Entry {
        eng::Ref<eng::Component> owner;
        IInteractiveTip* tip = nullptr;
    };
    static void SetAll(bool show);
    std::vector<Entry> tips_;
};

}  // namespace tomo
