#pragma once
// The scene's exam triggers: which steps offer a game-show exam (read once from
// "Translation/ExamTriggers" + scene name), the exam button in the top bar's row shown while such
// a step is selected, the confirmation pop-up and the start of the game.
#include <string>

#include "assessment/game/ExamTriggerFile.h"
#include "engine/core/Engine.h"

namespace tomo {

class ExamGameShowHandler;

class ExamTriggerManager : public eng::Behaviour {
    TOMO_COMPONENT(ExamTriggerManager)

    static constexpr const char* objectName = "ExamTriggerManager";
    static constexpr const char* triggerFilePrefix = "Translation/ExamTriggers";
    static constexpr const char* buttonTemplate = "ExamPopUpBtn";
    static constexpr const char* buttonName = "PopUpExamBtn";
    static constexpr const char* popUpTemplate = "ExamPopUp";
    static constexpr const char* gameTemplate = "QuizzGameCanvas";
    static constexpr const char* gameName = "GameShowExamCanvas";
    static constexpr int gameSizeInQuestions = 3;

    // Bank name by step id.
    ExamTriggers examIDByStep;
    eng::Ref<eng::SceneObject> btnExam;
    // The bank of the selected step's trigger ("" when the step has none).
    std::string currentExamID;
    eng::Ref<eng::SceneObject> popUp;
    // The last game started.
    eng::Ref<ExamGameShowHandler> game;

    // Makes the scene's manager (once).
    static void StartUp();
    // The scene's manager, or null (makes nothing).
    static ExamTriggerManager* instance();
    // Shows the exam button exactly when the step has a trigger and remembers its bank; makes
    // the manager when there is none yet.
    static void StepWasSelected(const std::string& stepId);

    void ShowExamPopUp();
    void StartExam();
    void HidePopup();
    bool ButtonShown() const;

    std::string DebugState() const override;

private:
    static ExamTriggerManager* Instance();
    void Initialize();
};

}  // namespace tomo
