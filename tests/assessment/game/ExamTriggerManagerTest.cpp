// The scene's exam triggers: the file, the button in the top bar's row per step, the pop-up and
// the start of the game.
#include <gtest/gtest.h>

#include "assessment/ExamTriggerManager.h"
#include "assessment/game/ExamGameShowHandler.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Follows an exam trigger from its XML file to a running game. ReadExamTriggers turns the file
// into a map from step id to exam id. The manager looks the selected step up in that map and shows
// or hides a button in the top bar; the button opens a pop-up whose OK starts the game show. The
// manager is a single shared object, made by StartUp or by a step selection, so its state carries
// over from one selection to the next.
TEST(ExamTriggerFileTest, ReadsTriggersKeepsTheFirstOfADuplicateStepAndSkipsTriggersWithoutId) {
    eng::LogCapture log;
    ExamTriggers t = ReadExamTriggers(R"(<root><group><trigger id="Bank1"><step>a</step><step> b </step></trigger></group>
        <trigger id="Bank2"><step>a</step><step>c</step></trigger><trigger><step>d</step></trigger></root>)",
                                      "file");
    // Triggers are found at different depths. Step a stays with Bank1, the first to name it, while
    // c still goes to Bank2; the blanks around b are kept, and d is left out because its trigger
    // has no id.
    EXPECT_EQ(t, (ExamTriggers{{"a", "Bank1"}, {" b ", "Bank1"}, {"c", "Bank2"}}));
    EXPECT_TRUE(log.Contains("More than one exam trigger for step a ignored all but first."));
    EXPECT_TRUE(ReadExamTriggers("<trigger id=", "bad").empty());
    EXPECT_TRUE(log.Contains("Exam trigger file bad not read"));
}

class ExamTriggerManagerTest : public AssessmentTest {
protected:
    ExamTriggerManagerTest() {
        for (const char* t : {"ExamPopUpBtn", "ExamPopUp", "QuizzGameCanvas"}) SampleTemplate(t);
    }
    // Valid once StartUp or a step selection has made the manager; before that there is no
    // instance to dereference.
    ExamTriggerManager& Manager() { return *ExamTriggerManager::instance(); }
};

TEST_F(ExamTriggerManagerTest, AButtonInTheTopBarRowFollowsTheStep) {
    ExamTriggers(R"(<triggers><trigger id="Orbits"><step>b</step></trigger></triggers>)");
    ExamTriggerManager::StartUp();
    // The second call must find the existing manager, not add another.
    ExamTriggerManager::StartUp();
    EXPECT_EQ(eng::SceneObject::FindObjectsOfType<ExamTriggerManager>(true).size(), 1u);
    ASSERT_TRUE(Manager().btnExam);
    EXPECT_EQ(Manager().btnExam->name, "PopUpExamBtn");
    EXPECT_EQ(Manager().btnExam->parent(), TopMenu::GetSpecialButtonsHolder()->gameObject());
    struct Case {
        const char* step;
        bool shown;
        const char* exam;
    } const cases[] = {{"b", true, "Orbits"}, {"a", false, ""}, {"b", true, "Orbits"}, {"", false, ""}};
    // The rows run in order on one manager: the button must come back after being hidden, and a
    // step without a trigger must clear the exam id.
    for (const Case& c : cases) {
        ExamTriggerManager::StepWasSelected(c.step);
        EXPECT_EQ(Manager().ButtonShown(), c.shown) << c.step;
        EXPECT_EQ(Manager().currentExamID, c.exam) << c.step;
    }
}

TEST_F(ExamTriggerManagerTest, WithoutAFileNoButtonShowsAndSelectionMakesTheManager) {
    ExamTriggerManager::StepWasSelected("b");
    ASSERT_TRUE(ExamTriggerManager::instance());
    EXPECT_FALSE(Manager().ButtonShown());
    EXPECT_TRUE(Manager().examIDByStep.empty());
}

TEST_F(ExamTriggerManagerTest, TheButtonAsksAndOkStartsAThreeQuestionGame) {
    ExamTriggers(R"(<triggers><trigger id="Orbits"><step>b</step></trigger></triggers>)");
    Bank("Orbits", {Q(1), Q(2), Q(3), Q(4), Q(5), Q(6)});
    TrackManager::SelectStepById("b");
    Frames(2);
    ASSERT_TRUE(Manager().ButtonShown());
    Manager().btnExam->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(Manager().popUp);
    EXPECT_TRUE(Manager().popUp->activeSelf());
    Manager().popUp->FindDescendant("CancelBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(Manager().popUp->activeSelf());
    Manager().btnExam->GetComponent<eng::Button>()->Press();
    Manager().popUp->FindDescendant("OkBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(Manager().popUp->activeSelf());
    ExamGameShowHandler* game = Manager().game.get();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameObject()->name, "GameShowExamCanvas");
    EXPECT_EQ(game->examName, "Orbits");
    EXPECT_EQ(game->sizeInQuestions, 3);
    // The exam is built while the game's frames run, so myExam is checked after them.
    Frames(2);
    ASSERT_TRUE(game->myExam);
    EXPECT_EQ(game->myExam->questions.size(), 5u);  // 3 + 2 jumps
}

}  // namespace
}  // namespace tomo::test
