#pragma once
// The scene's pop-up triggers: which step offers a tip, a pedagogical remark or a know-more text
// (read once from "Translation/PopUpTriggers" + scene name), the two top-bar buttons that open
// the first two in a pop-up window, and the side panel's know-more tab for the third.
#include <string>

#include "engine/core/Engine.h"
#include "panels/popups/PopUpHandler.h"
#include "panels/popups/PopUpTriggerFile.h"

namespace tomo {

class PopUpTriggerManager : public eng::Behaviour {
    TOMO_COMPONENT(PopUpTriggerManager)

    static constexpr const char* objectName = "PopupTriggerManager";
    static constexpr const char* triggerFilePrefix = "Translation/PopUpTriggers";
    static constexpr const char* textFilePrefix = "PopUpTriggersText";
    static constexpr const char* buttonTemplate = "PopUpBtn";
    static constexpr const char* windowTemplate = "PopUp";
    static constexpr const char* tipButtonName = "PopUpTipBtn";
    static constexpr const char* pedagogicalButtonName = "PopUpPedagogicalBtn";

    // The triggers of each step id, in file order.
    TriggersByStep triggersByStep;
    eng::Ref<eng::SceneObject> btnTip;
    eng::Ref<eng::SceneObject> btnPedagogical;
    // The open pop-up window, or none.
    eng::Ref<PopUpHandler> popUpHandler;

    // The last step selection, as the buttons show it (also without button templates).
    std::string currentStep;
    bool pedagogicalShown = false;
    bool tipShown = false;
    bool knowMoreAllowed = false;
    std::string tipTrigger;
    std::string pedagogicalTrigger;
    std::string pedagogicalIcon;
    // The trigger a click opened last.
    std::string openedTrigger;

    // Makes the scene's manager (once).
    static void StartUp();
    // The scene's manager, or null (makes nothing).
    static PopUpTriggerManager* instance();
    // Sets up the buttons and the know-more tab for the step's triggers; a step without
    // triggers (the empty id too) hides both buttons.
    static void StepWasSelected(const std::string& stepId);
    // Opens the trigger's text in a pop-up window, closing the one open before.
    static void ShowTriggerPopUp(const std::string& triggerID, const std::string& iconSprite);
    static void HidePopUp();
    // Click the tip (pedagogical) button when it is shown; otherwise nothing.
    static void SimulateTipClick();
    static void SimulatePedagogicalClick();
    // The pedagogical button's click: opens its trigger.
    void PedagogicalClicked();
    void TipClicked();

    std::string DebugState() const override;

private:
    // The manager, made on first use.
    static PopUpTriggerManager* Instance();
    void Initialize();
    eng::SceneObject* MakeButton(const char* name, const char* icon);
    void InitializePopUp(const std::string& triggerID, const std::string& iconSprite);
    static void Click(eng::SceneObject* button, bool shown, void (PopUpTriggerManager::*fallback)());
};

}  // namespace tomo
