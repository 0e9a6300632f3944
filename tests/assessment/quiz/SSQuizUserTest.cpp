// The quiz step: questions one by one in the sample panel, answers reported, the pass recorded
// once, the next button hidden until a pass, reviews and leaving at the track's ends.
#include <gtest/gtest.h>

#include "assessment/quiz/SSQuizUser.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "lessons/StepRecorder.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Runs a quiz step from entering to leaving, mostly on step b, which lies between a and c.
// EnterStep builds an exam from the named bank and fills the panel; Answer chooses a toggle and
// presses the answer button, which brings the next question or, after the last one, a success or
// failure pop-up. A pass is stored as a view in StepRecorder, and that record later decides
// whether the next button and the incomplete warning appear. Tests change settings such as the tag
// or the count before entering, because the exam is built from them then.
class SSQuizUserTest : public AssessmentTest {
protected:
    SSQuizUserTest() {
        SampleTemplate("QuizUserPanel");
        // Q1 has B right and step b as its recap, Q2 has A right, and Q3 has F, the last of six,
        // right. With random order switched off below, they are asked in that order.
        Bank("Physics1", {Q(1, 4, 1, {"inner"}, {"b"}), Q(2, 4, 0, {"inner"}), Q(3, 6, 5, {"outer"})});
        holder = eng::SceneObject::Create("QuizHolder");
        quiz = holder->AddComponent<SSQuizUser>();
        quiz->quizFileName = "Physics1";
        quiz->questionCount = 3;
        quiz->randomOrder = false;
        TrackManager::SelectStepById("b");
        Frames(2);
    }
    UserQuizGOHandler& Panel() { return *quiz->myQuizHandler.get(); }
    void Enter() {
        quiz->EnterStep();
        Frames(2);
    }
    // Picks the right (or a wrong) alternative of the question shown and answers.
    void Answer(bool right) {
        UserQuizGOHandler& p = Panel();
        for (const auto& t : p.alternativesToggles) {
            // A hidden toggle has no alternative behind it. Looking its name up with operator[]
            // would add a null pointer, which the next line would then follow.
            if (!t->gameObject()->activeSelf()) continue;
            if (p.alternativesByToggleName[t->gameObject()->name]->correct == right) {
                t->SetIsOn(true);
                break;
            }
        }
        p.answerButton->Press();
    }
    bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
    // A pass is recorded as a view of the step id plus "Answer", here bAnswer, so 0 means that the
    // step was never passed.
    int Passes() { return StepRecorder::GetRecorder().GetView("bAnswer", "Lab"); }

    eng::SceneObject* holder = nullptr;
    SSQuizUser* quiz = nullptr;
};

TEST_F(SSQuizUserTest, ShowsTheQuestionsInTurnWithTheirTexts) {
    Enter();
    ASSERT_TRUE(quiz->myPopUp);
    EXPECT_EQ(quiz->myPopUp->name, "QuizUserPanel");
    EXPECT_EQ(Panel().questionText->text, "text of Q1");
    EXPECT_EQ(Panel().alternativesTexts[1]->text, "text of Q1B");
    EXPECT_FALSE(Panel().answerButton->interactable());
    Panel().alternativesToggles[0]->SetIsOn(true);
    EXPECT_TRUE(Panel().answerButton->interactable());
    // Taken from Q1's recap, and already set while the question is showing, not just after a wrong
    // answer.
    EXPECT_EQ(quiz->lastQuestionHintID, "b");
    Answer(true);
    EXPECT_EQ(Panel().questionText->text, "text of Q2");
    EXPECT_EQ(quiz->currQuestionAnalytics, "Physics1@Q2");
}

TEST_F(SSQuizUserTest, SixAlternativesAreShownAsFourWithTheCorrectOne) {
    quiz->requireTag = "outer";
    for (int seed = 1; seed <= 10; ++seed) {
        eng::Random::InitState(seed);
        // Makes Enter read the bank again, so that Q3 has its six alternatives whatever the
        // previous round left in the records.
        quiz->myBank.reset();
        Enter();
        const Question* q = quiz->CurrentQuestion();
        ASSERT_TRUE(q);
        EXPECT_EQ(q->alternatives.size(), 4u);
        int right = 0;
        for (const auto& [name, a] : Panel().alternativesByToggleName) right += a->correct;
        // The right alternative is the sixth in the file, so keeping just the first four would
        // lose it.
        EXPECT_EQ(right, 1);
        EXPECT_EQ(Panel().alternativesByToggleName.size(), 4u);
        quiz->ExitStep();
        Frames(1);
    }
}

TEST_F(SSQuizUserTest, APanelWithFewerTogglesKeepsACorrectAlternative) {
    auto* o = eng::SceneObject::Create("Panel");
    auto* handler = o->AddComponent<UserQuizGOHandler>();
    for (const char* name : {"T0", "T1"})
        handler->alternativesToggles.emplace_back(eng::SceneObject::Create(name, o)->AddComponent<eng::Toggle>());
    Question q;
    for (const char* id : {"A", "B", "C", "D"}) {
        q.alternatives.push_back(std::make_shared<Question::Alternative>());
        q.alternatives.back()->id = id;
    }
    // The right alternative is last. With two toggles a plain cut would show A and B; instead A
    // keeps the first toggle and D takes the second.
    q.alternatives[3]->correct = true;
    Exam exam;
    handler->SetupQuestion(q, exam, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Too many alternatives for this question, ignoring some"));
    ASSERT_EQ(handler->alternativesByToggleName.size(), 2u);
    EXPECT_EQ(handler->alternativesByToggleName["T0"]->id, "A");
    EXPECT_EQ(handler->alternativesByToggleName["T1"]->id, "D");
}

TEST_F(SSQuizUserTest, ThreeAskedOfTwoAsksTwoThenShowsTheResult) {
    quiz->requireTag = "inner";
    Enter();
    // Three questions were asked for, but the inner tag leaves Q1 and Q2, so two answers finish
    // the quiz.
    Answer(true);
    Answer(true);
    EXPECT_EQ(quiz->questionsAnswered, 2);
    EXPECT_TRUE(Shown(Panel().successPopup));
    EXPECT_FALSE(Shown(Panel().failPopup));
}

TEST_F(SSQuizUserTest, APassIsRecordedOnceAndALaterFailShowsNoIncompleteWarning) {
    quiz->requireTag = "inner";
    Enter();
    EXPECT_FALSE(Shown(eng::Ref<eng::SceneObject>(Panel().nextButton->gameObject())));  // first visit
    Answer(true);
    Answer(true);
    EXPECT_EQ(Passes(), 1);
    Panel().answerButton->Press();  // the result is up: no further answer counts
    EXPECT_EQ(Passes(), 1);
    quiz->ExitStep();
    Enter();
    EXPECT_TRUE(Panel().nextButton->gameObject()->activeSelf());
    // One wrong answer of two is enough to fail, but the pass from the first visit stands, so the
    // count stays 1 and no warning is shown.
    Answer(false);
    Answer(true);
    EXPECT_EQ(Passes(), 1);
    EXPECT_TRUE(Shown(Panel().failPopup));
    EXPECT_FALSE(Shown(Panel().incompleteWarning));
}

TEST_F(SSQuizUserTest, AFirstFailShowsTheIncompleteWarning) {
    quiz->requireTag = "inner";
    Enter();
    Answer(false);
    Answer(true);
    EXPECT_TRUE(Shown(Panel().failPopup));
    EXPECT_TRUE(Shown(Panel().incompleteWarning));
    EXPECT_EQ(Passes(), 0);
}

TEST_F(SSQuizUserTest, ReviewGoesToTheRecapStepOrTheTracksFirst) {
    Bank("One", {Q(1, 4, 0, {}, {"b"}), Q(3, 4, 0, {"outer"})});
    quiz->quizFileName = "One";
    quiz->requireTag = "";
    quiz->questionCount = 1;
    quiz->randomOrder = false;
    Bank("One", {Q(1, 4, 0, {"inner"}, {"b"}), Q(3, 4, 0, {"outer"})});
    quiz->requireTag = "inner";
    Enter();
    Answer(false);
    Panel().failGoBackBtn->Press();
    EXPECT_EQ(Current(), "b");  // Q1's recap
    quiz->requireTag = "outer";
    TrackManager::SelectStepById("c");
    Frames(2);
    Enter();
    Answer(false);
    // Q3 has no recap here, so the hint falls back to the track's first step.
    EXPECT_EQ(quiz->lastQuestionHintID, "a");
    EXPECT_TRUE(Shown(Panel().failPopup));
    Panel().failGoBackBtn->Press();
    Frames(1);
    EXPECT_EQ(Current(), "a");  // no recap: the track's first step
}

TEST_F(SSQuizUserTest, LeavingForwardAndBack) {
    Enter();
    Panel().backButton->Press();
    Frames(2);
    EXPECT_EQ(Current(), "a");
    TrackManager::SelectStepById("b");
    Frames(2);
    StepRecorder::GetRecorder().AddView("bAnswer", "Lab");  // passed before: next is shown
    Enter();
    Panel().nextButton->Press();
    Frames(2);
    EXPECT_EQ(Current(), "c");
}

TEST_F(SSQuizUserTest, LeavingAtTheTracksEndsOpensTheMenu) {
    // Gives the scene manager a Menu to load; the callback returns the same empty scene for
    // whichever name it is asked for.
    eng::SceneManager::SetBuildList({"Start", "Menu", "Lab"}, [](const std::string&, eng::Json& doc, std::string& file) {
        file = "scene.json";
        doc = eng::Json::parse(R"({"objects": []})");
        return true;
    });
    TrackManager::SelectStepById("a");
    Frames(2);
    Enter();
    // Step a is the track's first, so there is no earlier step to go back to.
    Panel().backButton->Press();
    Frames(2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(SSQuizUserTest, AnswersAreReportedToAnalytics) {
    Resource("GoogleAnalyticsAppSetup.xml", "<apps/>");
    QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    QorGoogleAnalyticsHandler::debugMode() = true;
    Bank("Physics1", {Q(3, 4, 1)});
    // Drops a bank read earlier, so that Enter reads the rewritten Physics1.
    quiz->myBank.reset();
    quiz->questionCount = 1;
    Enter();
    Answer(true);
    // The label has the form bank@question:alternative. Q(3, 4, 1) makes the second alternative
    // right, hence Q3B and True.
    EXPECT_TRUE(log.Contains("Registering event Physics1@Q3:Q3B   True"));
    EXPECT_TRUE(log.Contains("Logged event QuizAnswer | Physics1@Q3:Q3B | True | "));
}

TEST_F(SSQuizUserTest, AnExamWithoutQuestionsShowsTheFailPopUp) {
    quiz->quizFileName = "Missing";
    Enter();
    EXPECT_TRUE(log.Contains("File not found"));
    // A quiz with nothing to ask must not count as passed, so it ends on the failure pop-up.
    EXPECT_TRUE(log.Contains("Quiz Missing has no questions to ask"));
    EXPECT_TRUE(Shown(Panel().failPopup));
}

// A count past the cap, read from a scene, is cut to it with one warning; the quiz asks the
// whole bank.
TEST_F(SSQuizUserTest, AQuestionCountPastItsCapIsCutAndTheWholeBankIsAsked) {
    // Clears what the setup logged, so that the single warning counted below belongs to the scene
    // load.
    log.Clear();
    eng::SceneLoader::LoadSceneText(
        R"({"objects": [{"name": "Quiz", "components": [{"type": "SSQuizUser", "quizFileName": "Physics1",
            "questionCount": 2147483647, "randomOrder": false}]}]})",
        "Quiz.json", engine->activeScene());
    auto* loaded = eng::SceneObject::Find("Quiz")->GetComponent<SSQuizUser>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Quiz.json: /objects/0/components/0/questionCount: "
                                                     "SSQuizUser.questionCount of \"Quiz\": 2147483647 is more "
                                                     "than its cap of 1000: cut to 1000"));
    // Called directly, because Enter would drive the fixture's own quiz instead of the loaded one.
    loaded->EnterStep();
    Frames(2);
    ASSERT_TRUE(loaded->myExam);
    // The cut count of 1000 is still above the three questions in the bank.
    EXPECT_EQ(loaded->myExam->questions.size(), 3u);
}

}  // namespace
}  // namespace tomo::test
