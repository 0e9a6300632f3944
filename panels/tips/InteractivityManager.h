#pragma once
// The registry of the scene's interactive tips and the three top-bar buttons that show them: one
// per kind, each visible only while a tip of its kind can be shown. Toggle tips are switched on
// and off together, by their button or by a step set-up. Tips are held weakly: a tip whose
// component is gone is dropped.
#include <vector>

#include "engine/core/Engine.h"
#include "panels/tips/IInteractiveTip.h"

namespace eng {
class Toggle;
}

namespace tomo {

class InteractivityManager : public eng::Behaviour {
    TOMO_COMPONENT(InteractivityManager)

    using TipType = IInteractiveTip::TipType;

    static constexpr const char* objectName = "InteractivityManager";
    static constexpr const char* toggleBtnName = "ToggleTipBtn";
    static constexpr const char* pulsateBtnName = "PulsateTipBtn";
    static constexpr const char* selectableBtnName = "SelectableTipBtn";

    eng::Ref<eng::SceneObject> toggleBtn, pulsateBtn, selectableBtn;
    eng::Ref<eng::Toggle> toggleElement;
    // The toggle tips are being shown.
    bool showingToggle = false;

    // The scene's registry, made on first call under the "Managers" object with its buttons.
    static InteractivityManager& Instance();
    // Does what Instance does (kept for callers that start the registry by name).
    static void StartUp() { Instance(); }

    // Lists a tip (a component implementing the tip contract) once in the list of its kind; a
    // TOGGLE tip is then shown or hidden at once to match the others.
    static void Register(IInteractiveTip* tip);
    static bool IsShowingToggle();
    // Show (or hide) every toggle tip and switch the toggle-tips button on (or off).
    static void ShowToggles();
    static void HideToggles();
    static void Toggle();
    // The pulse and selectable buttons' clicks: Show on every tip of that kind.
    static void PulsateTips();
    static void SelectableTips();
    // The toggle-tips button's value change: toggles only when the value differs from the state,
    // so the button's own switching by ShowToggles and HideToggles is ignored.
    void ToggleTipsBtn(bool active);

    // The live tips of a kind, in registration order.
    std::vector<IInteractiveTip*> Tips(TipType type) const;
    // Sets each button visible exactly when a live tip of its kind is showable.
    void UpdateButtons();

    std::string DebugState() const override;

protected:
    void Update() override;

private:
    struct Entry {
        eng::Ref<eng::Component> owner;
        IInteractiveTip* tip = nullptr;
    };
    // Makes the buttons once the top bar exists (tips may register before it is made).
    void Initialize();
    eng::SceneObject* MakeButton(const char* name);
    std::vector<Entry>* ListOf(TipType type);
    const std::vector<Entry>* ListOf(TipType type) const;
    // Calls `show` or Hide on each live tip of a list (dead ones dropped first).
    void ShowAll(TipType type, bool show);
    bool AnyShowable(TipType type);
    void SetToggleButton(bool on);

    std::vector<Entry> pulsatingTips, selectableTips, toggleTips;
    bool buttonsMade_ = false;
};

}  // namespace tomo
