#pragma once
// The game show (template "QuizzGameCanvas"): questions of a bank with answers keyed A to E,
// a score ladder, the picker's clock and four lifelines. The game is won when the score reaches
// `sizeInQuestions`; a wrong answer, running out of questions or an exam without questions ends
// it on the failure pop-up, and the clock running out shows the time-over pop-up.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/bank/Exam.h"
#include "assessment/game/ExamGameChoicePicker.h"
#include "engine/core/Engine.h"
#include "engine/core/routines/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class SpecialGameButton;

class ExamGameShowHandler : public eng::Behaviour {
    TOMO_COMPONENT(ExamGameShowHandler)

    static constexpr const char* imageFolder = "Exams/Images/";

    eng::Ref<ExamGameChoicePicker> choicePicker;
    std::vector<eng::Ref<eng::SceneObject>> scoreShowerGOs;
    eng::Ref<eng::Text> questionText;
    eng::Ref<eng::Image> questionImage;
    eng::Ref<eng::LayoutElement> questionImageLayout;
    eng::Ref<eng::ScrollRect> questionHolderScroll;
    std::vector<eng::Ref<eng::Text>> optionsTexts;
    std::vector<eng::Ref<eng::SceneObject>> optionsTextHolders;
    std::vector<eng::Ref<eng::Image>> optionsImages;
    eng::Ref<eng::SceneObject> optionsGrid;
    eng::Ref<eng::SceneObject> voteResultPopup;
    std::vector<eng::Ref<eng::Slider>> alternativeVoteSliders;
    eng::Ref<eng::SceneObject> wheelResultPopup;
    eng::Ref<eng::Transform> wheel;
    eng::Ref<eng::Text> wheelFeedback;
    std::vector<eng::Ref<eng::CanvasGroup>> tweeners;
    std::vector<eng::Ref<SpecialGameButton>> specialButtons;
    std::vector<eng::Ref<eng::SceneObject>> interactablesToShutOffOnTween;
    eng::Ref<eng::SceneObject> victoryPopup;
    eng::Ref<eng::SceneObject> failurePopup;
    eng::Ref<eng::SceneObject> timeOverPopup;

    std::vector<std::string> alternativeKeys{"A", "B", "C", "D", "E"};
    float fadeTime = 0.5f;
    std::string numberFeedback = "Vamos eliminar X alternativas!";
    std::string examName = "exam1";
    int sizeInQuestions = 7;  // this and jumpsAvailable: at most Exam::kMostQuestions
    int jumpsAvailable = 2;

    std::unique_ptr<Exam> myExam;
    std::map<std::string, Question::AlternativePtr> alternativesByKey;
    std::array<float, 5> alternativeVoteValues{};
    int showingQuestion = 0;
    int score = 0;
    // Where the game stands: "fading", "answering", "victory", "failure", "timeover".
    std::string state = "starting";

    void ShowNextQuestion();
    void UserPickedAnAlternative(const std::string& key);
    void UseSkipTool();
    void UseTimeTool();
    void UseVoteTool();
    void UseWheelTool();
    // The wheel lifeline with the wheel turned first by k steps of 46 degrees (k from 0 to 7).
    void SpinWheel(int k);
    int GetWheelNumber() const;
    // The removed-count table for a wheel angle in degrees.
    static int WheelNumberForAngle(float degrees);
    void TimeEndedOnQuestion();
    void EndExam();

    // The vote's raw value for one key: right alternatives draw from [m, 100] with m from
    // [30, 50], wrong or missing ones from [0, M] with M from [10, 80].
    static float VoteValue(bool right);
    bool Ended() const;
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void StartQuestion(int index);
    eng::Routine QuestionRoutine(int index);
    eng::Routine VoteRoutine(std::array<float, 5> shares);
    eng::Routine WheelRoutine();
    void Fill(const Question& q);
    void SetLifelinesAllowed(bool allowed);
    void ShowLadder();
    void Finish(const std::string& how, eng::SceneObject* popup);
    std::string ImageOf(std::string& text) const;
    void TurnWheel(float degrees);
};

}  // namespace tomo
