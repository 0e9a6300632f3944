#pragma once
// The quiz step's set-up: builds an exam from a bank, shows its questions one by one in the
// quiz panel, reports each answer to analytics, records a pass as a view of the pseudo-step
// "<step id>Answer", and sends the user on to review, forward or back.
#include <memory>
#include <string>

#include "assessment/bank/Exam.h"
#include "assessment/quiz/UserQuizGOHandler.h"
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSQuizUser : public StepSetupObj {
    TOMO_COMPONENT(SSQuizUser)

    static constexpr const char* panelTemplate = "QuizUserPanel";
    static constexpr const char* passSuffix = "Answer";

    std::string quizFileName;
    int questionCount = 1;  // at most Exam::kMostQuestions
    bool randomOrder = true;
    bool randomAlternativeOrder = false;
    std::string requireTag;

    eng::Ref<eng::SceneObject> myPopUp;
    eng::Ref<UserQuizGOHandler> myQuizHandler;
    ExamBankPtr myBank;
    std::unique_ptr<Exam> myExam;
    int questionsAnswered = 0;
    int questionsRight = 0;
    int currentQuestion = -1;
    bool finished = false;
    std::string lastQuestionHintID;
    std::string currQuestionAnalytics;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}

    // The question shown (null before the first and after the last).
    const Question* CurrentQuestion() const;
    std::string DebugState() const override;

private:
    void SetupQuestion(int index);
    void UserAnwered(const Question::AlternativePtr& alternative);
    void ShowResult();
    void TerminateQuiz(bool forward);
};

}  // namespace tomo
