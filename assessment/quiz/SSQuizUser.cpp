/*
 * Runs a quiz as one step of a track, from building the exam to leaving for another step.
 * EnterStep makes the exam and the panel, then SetupQuestion hands the panel a question along with
 * callbacks into this object. Each answer comes back through UserAnwered, which moves to the next
 * question or to ShowResult. The index currentQuestion and the finished flag decide whether an
 * answer still counts, and TerminateQuiz handles the moves off the step.
 */
#include "assessment/quiz/SSQuizUser.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepRecorder.h"
#include "lessons/TrackManager.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(SSQuizUser, StepSetupObj,
              fields(quizFileName, questionCount, randomOrder, randomAlternativeOrder, requireTag, myPopUp,
                     myQuizHandler, questionsAnswered, questionsRight, lastQuestionHintID, currQuestionAnalytics),
              caps((questionCount, Exam::kMostQuestions)))

namespace {

// Removes random wrong alternatives until at most four remain; all-correct questions stay whole.
void TrimToFour(Question& q) {
    while (q.alternatives.size() > 4) {
        // The list is rebuilt on each pass because erasing shifts the later indices. Correct
        // alternatives are not removed: five correct and one wrong lose the wrong one, and the
        // next pass finds none and stops at five.
        std::vector<size_t> wrong;
        for (size_t i = 0; i < q.alternatives.size(); ++i)
            if (!q.alternatives[i]->correct) wrong.push_back(i);
        if (wrong.empty()) return;
        q.alternatives.erase(q.alternatives.begin() +
                             static_cast<long>(wrong[eng::Random::Range(0, static_cast<int>(wrong.size()))]));
    }
}

struct CurrentStep {
    std::string id;
    std::string scene;
};

// With no step selected both strings are empty, so callers need no null check.
CurrentStep Current() {
    TrackStepPtr step = TrackManager::GetSelectedStep();
    if (!step) return {};
    return {step->Id(), step->SceneId()};
}

}  // namespace

// The bank is loaded once and outlives ExitStep, while the exam and the counters start afresh on
// each entry. If the panel cannot be made, currentQuestion stays at -1 and CurrentQuestion gives
// null.
void SSQuizUser::EnterStep() {
    if (!myBank) {
        myBank = std::make_shared<ExamBank>();
        myBank->Load(ExamBank::kFolder + quizFileName);
    }
    myExam = std::make_unique<Exam>(myBank, questionCount, randomOrder, randomAlternativeOrder, requireTag);
    questionsAnswered = questionsRight = 0;
    currentQuestion = -1;
    finished = false;
    auto tmpl = StyleManager::GetTemplate(panelTemplate);
    eng::SceneObject* panel = tmpl ? eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false) : nullptr;
    auto* handler = panel ? panel->GetComponentInChildren<UserQuizGOHandler>(true) : nullptr;
    if (!handler) {
        eng::Log::Error("The style has no quiz panel template with a UserQuizGOHandler");
        if (panel) eng::Destroy(panel);
        return;
    }
    panel->name = panelTemplate;
    myPopUp = panel;
    myQuizHandler = handler;
    // Set before any result exists, because the panel's introMoveOn button also goes through this
    // listener. ShowPopup replaces it later.
    handler->continueListener = [this] { TerminateQuiz(true); };
    if (myExam->questions.empty()) {
        eng::Log::Error("Quiz " + quizFileName + " has no questions to ask");
        // An empty hint makes ShowResult fall back to the first step of the track. With nothing
        // answered, the result counts as a fail.
        lastQuestionHintID.clear();
        ShowResult();
        return;
    }
    SetupQuestion(0);
}

// Dropping the exam also makes CurrentQuestion return null, so an answer arriving after this is
// ignored.
void SSQuizUser::ExitStep() {
    if (auto* panel = myPopUp.get()) eng::Destroy(panel);
    myPopUp = nullptr;
    myQuizHandler = nullptr;
    myExam.reset();
    currentQuestion = -1;
}

const Question* SSQuizUser::CurrentQuestion() const {
    if (!myExam || finished || currentQuestion < 0 || currentQuestion >= static_cast<int>(myExam->questions.size()))
        return nullptr;
    return myExam->questions[static_cast<size_t>(currentQuestion)].get();
}

// The index must be within the exam's questions, as it is not checked here. Trimming comes before
// the panel is filled, so the toggles show the reduced list.
void SSQuizUser::SetupQuestion(int index) {
    currentQuestion = index;
    Question& q = *myExam->questions[static_cast<size_t>(index)];
    TrimToFour(q);
    currQuestionAnalytics = quizFileName + "@" + q.id;
    if (auto* handler = myQuizHandler.get())
        handler->SetupQuestion(
            q, *myExam, [this](const Question::AlternativePtr& a) { UserAnwered(a); }, [this] { TerminateQuiz(false); },
            [this] { TerminateQuiz(true); });
    // Overwritten with each question, so the result's review button leads to the first recap of
    // the last question shown.
    lastQuestionHintID = q.recap.empty() ? "" : q.recap.front();
}

void SSQuizUser::UserAnwered(const Question::AlternativePtr& alternative) {
    // Only the question shown takes an answer: none once the result is up.
    if (!alternative || !CurrentQuestion()) return;
    const std::string verdict = alternative->correct ? "True" : "False";
    // Built before the next SetupQuestion, which overwrites currQuestionAnalytics with the new
    // question's id.
    const std::string action = currQuestionAnalytics + ":" + alternative->id;
    QorGoogleAnalyticsHandler::RegisterEvent("QuizAnswer", action, verdict,
                                             static_cast<long long>(std::floor(eng::Time::realtimeSinceStartup())));
    eng::Log::Info("Registering event " + action + "   " + verdict);
    ++questionsAnswered;
    if (alternative->correct) ++questionsRight;
    // With three questions, an answer at index 1 goes on to index 2, and an answer at index 2
    // leads to the result.
    if (currentQuestion + 1 < static_cast<int>(myExam->questions.size())) {
        SetupQuestion(currentQuestion + 1);
        return;
    }
    ShowResult();
}

void SSQuizUser::ShowResult() {
    finished = true;
    const CurrentStep step = Current();
    // A pass needs every answer right: 3 of 3 passes, while 2 of 3 and 0 of 0 fail.
    const bool success = questionsAnswered > 0 && questionsRight == questionsAnswered;
    StepRecorder& recorder = StepRecorder::GetRecorder();
    // Recorded before the count is read, so a pass just made is included in views. An earlier pass
    // counts too, even when this attempt fails.
    if (success) recorder.AddView(step.id + passSuffix, step.scene);
    const int views = recorder.GetView(step.id + passSuffix, step.scene);
    if (lastQuestionHintID.empty())
        if (TrackPtr track = TrackManager::GetCurrentTrack(); track && !track->GetAllStepIds().empty())
            lastQuestionHintID = track->GetAllStepIds().front();
    if (auto* handler = myQuizHandler.get())
        handler->ShowPopup(
            success, views > 0, [this] { TrackManager::SelectStepById(lastQuestionHintID, false); },
            [this] { TerminateQuiz(true); });
}

void SSQuizUser::TerminateQuiz(bool forward) {
    TrackPtr track = TrackManager::GetCurrentTrack();
    const CurrentStep step = Current();
    const int i = track ? track->GetIndex(step.id) : 0;
    const int n = track ? static_cast<int>(track->GetAllSteps().size()) : 0;
    // In a track of four steps, forward from index 3 or back from index 0 loads the main scene.
    // Without a track, i and n are both 0 and either direction does the same.
    if ((forward && i >= n - 1) || (!forward && i <= 0)) {
        QorSceneManager::LoadMainScene();
        return;
    }
    // ExitStep clears myPopUp, so the reference is copied before the step changes and the panel
    // can still be found afterwards.
    eng::Ref<eng::SceneObject> panel = myPopUp;
    if (forward)
        TrackManager::SelectNextStep();
    else
        TrackManager::SelectPreviousStep();
    if (auto* p = panel.get()) eng::Destroy(p);
}

std::string SSQuizUser::DebugState() const {
    if (!myExam) return "no exam";
    return "question " + std::to_string(currentQuestion + 1) + "/" + std::to_string(myExam->questions.size()) +
           " answered " + std::to_string(questionsAnswered) + " right " + std::to_string(questionsRight);
}

}  // namespace tomo
