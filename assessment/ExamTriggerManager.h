#pragma once
// The scene's exam triggers: which steps offer an exam, and the exam button of the current step.
#include <map>
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class ExamTriggerManager : public eng::Behaviour {
    TOMO_COMPONENT(ExamTriggerManager)

    static constexpr const char* objectName = "ExamTriggerManager";

    // Exam id by step id.
    std::map<std::string, std::string> triggers;
    // The exam of the current step's trigger ("" when the step has none).
    std::string currentExam;
    bool examButtonShown = false;

    // Makes the scene's manager (once).
    static void StartUp();
    // The scene's manager, or null before StartUp.
    static ExamTriggerManager* instance();
    // Shows the exam button exactly when the step has a trigger and remembers its exam.
    static void StepWasSelected(const std::string& stepId);
};

}  // namespace tomo
