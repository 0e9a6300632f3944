#pragma once
// The scene's pop-up triggers: the pop-ups registered for each step and the two top-bar buttons
// (pedagogical and tip) that open them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

// One pop-up trigger of a step.
struct PopUpTrigger {
    TOMO_RECORD(PopUpTrigger)
    std::string id;
    std::string type;
};

class PopUpTriggerManager : public eng::Behaviour {
    TOMO_COMPONENT(PopUpTriggerManager)

    static constexpr const char* objectName = "PopUpTriggerManager";

    // The triggers of each step id, in file order.
    std::map<std::string, std::vector<PopUpTrigger>> triggersByStep;
    std::string currentStep;
    bool pedagogicalShown = false;
    bool tipShown = false;
    bool knowMoreAllowed = false;
    // The trigger the pedagogical button opens, and the one a click opened last.
    std::string pedagogicalTrigger;
    std::string openedTrigger;

    // Makes the scene's manager (once).
    static void StartUp();
    static PopUpTriggerManager* instance();
    // Sets up the buttons for the step's triggers; a step without triggers hides both.
    static void StepWasSelected(const std::string& stepId);
    // Clicks the pedagogical button when it is shown; otherwise nothing.
    static void SimulatePedagogicalClick();
    // The pedagogical button's click: opens its trigger.
    void PedagogicalClicked();
};

}  // namespace tomo
