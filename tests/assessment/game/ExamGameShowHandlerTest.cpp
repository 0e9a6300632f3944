// The game show on the sample template: winning, losing, the clock, the lifelines, the vote
// and the wheel.
#include <gtest/gtest.h>

#include <numeric>

#include "assessment/game/ExamGameShowHandler.h"
#include "assessment/game/SpecialGameButton.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/ui/controls/InputField.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Plays the game show on the sample template by pressing its controls and stepping frames by hand.
// Start makes a game, names its bank and size before the first frame, and waits for the first
// question; Pick chooses an answer, confirms it and waits again. The tests then read the state,
// score, pop-ups and clock through the game pointer. Tests that start several games destroy the
// previous one before the next Start.
class ExamGameShowHandlerTest : public AssessmentTest {
protected:
    // The third argument of Q is the zero-based place of the right alternative, so Q(3, 5, 2) has
    // the third of five right. As the place moves between questions, the tests look the key up
    // instead of assuming A.
    ExamGameShowHandlerTest() {
        SampleTemplate("QuizzGameCanvas");
        Bank("Orbits", {Q(1), Q(2, 5, 1), Q(3, 5, 2), Q(4, 5, 3), Q(5, 5, 4), Q(6)});
    }
    ExamGameShowHandler& Start(int size = 3, const std::string& bank = "Orbits") {
        auto tmpl = StyleManager::GetTemplate("QuizzGameCanvas");
        eng::SceneObject* o = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false);
        game = o->GetComponent<ExamGameShowHandler>();
        // Set between Instantiate and the first frame, because the exam is drawn from these fields
        // once the game starts running.
        game->examName = bank;
        game->sizeInQuestions = size;
        Frames(1);
        Settle();
        return *game;
    }
    // Runs frames until the question is up (the fades take about a second).
    void Settle() {
        // The limit of 200 frames keeps a fade that never ends from hanging the run.
        for (int i = 0; i < 200 && game->state == "fading"; ++i) Frames(1);
        Frames(1);  // the lifeline buttons follow on their next update
    }
    ExamGameChoicePicker& Picker() { return *game->choicePicker.get(); }
    std::string RightKey() {
        for (const auto& [key, a] : game->alternativesByKey)
            if (a->correct) return key;
        return "";
    }
    std::string WrongKey() {
        for (const auto& [key, a] : game->alternativesByKey)
            if (!a->correct) return key;
        return "";
    }
    // The toggles' object names equal the keys of alternativesByKey. After the decision the game
    // may fade to another question or show a pop-up, so the wait at the end lets callers check a
    // settled state.
    void Pick(const std::string& key) {
        for (const auto& t : Picker().choicesToggles)
            if (t->gameObject()->name == key) t->SetIsOn(true);
        Picker().decideBtn->Press();
        Settle();
    }
    SpecialGameButton* Lifeline(const std::string& type) {
        for (const auto& b : game->specialButtons)
            if (b->type == type) return b.get();
        return nullptr;
    }
    bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }

    // Belongs to the scene, not the fixture. Start overwrites it, and after DestroyImmediate it
    // must not be used until the next Start.
    ExamGameShowHandler* game = nullptr;
};

TEST_F(ExamGameShowHandlerTest, ThreeRightAnswersWinAndFiveQuestionsAreDrawn) {
    Start();
    // Three questions to win plus two spare ones for jumps.
    EXPECT_EQ(game->myExam->questions.size(), 5u);
    EXPECT_EQ(game->state, "answering");
    EXPECT_TRUE(Shown(game->scoreShowerGOs[0]));
    Pick(RightKey());
    EXPECT_EQ(game->score, 1);
    EXPECT_TRUE(Shown(game->scoreShowerGOs[1]));
    EXPECT_FALSE(Shown(game->scoreShowerGOs[0]));
    Pick(RightKey());
    EXPECT_FALSE(Shown(game->victoryPopup));
    Pick(RightKey());
    EXPECT_TRUE(Shown(game->victoryPopup));
    EXPECT_EQ(game->state, "victory");
    game->victoryPopup->FindDescendant("EndBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(log.Contains("Ended exam, score is 3"));
}

TEST_F(ExamGameShowHandlerTest, OneWrongAnswerShowsTheFailurePopUp) {
    Start();
    Pick(WrongKey());
    EXPECT_TRUE(Shown(game->failurePopup));
    EXPECT_FALSE(Shown(game->victoryPopup));
    for (const auto& b : game->specialButtons) EXPECT_FALSE(b->allowUse);
}

TEST_F(ExamGameShowHandlerTest, RunningOutOfQuestionsEndsOnTheFailurePopUp) {
    Start(7);
    // Size 7 asks for more than the bank's six questions, so all six are drawn. One is already
    // showing; five calls reach the last, and the call after the loop finds none left.
    for (int i = 0; i < 5; ++i) {
        game->ShowNextQuestion();
        Settle();
    }
    game->ShowNextQuestion();
    EXPECT_TRUE(log.Contains("Should have ended the exam by now, out of questions"));
    EXPECT_TRUE(Shown(game->failurePopup));
    EXPECT_FALSE(Shown(game->victoryPopup));
}

TEST_F(ExamGameShowHandlerTest, AnExamWithoutQuestionsEndsOnTheFailurePopUp) {
    Start(3, "Missing");
    EXPECT_TRUE(log.Contains("File not found"));
    EXPECT_TRUE(Shown(game->failurePopup));
}

TEST_F(ExamGameShowHandlerTest, TheClockRunsOutOnceAndStops) {
    Start();
    int calls = 0;
    auto listener = Picker().timeOverListener;
    // Counts the call and still passes it on, so the game reacts as usual and the pop-up can be
    // checked.
    Picker().timeOverListener = [&] { ++calls, listener(); };
    Picker().time = 0.05f;
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Picker().timeScale, 0);
    EXPECT_TRUE(Shown(game->timeOverPopup));
}

TEST_F(ExamGameShowHandlerTest, TimeAndVoteRefillTheClock) {
    struct Case {
        const char* lifeline;
        float before, after;
    } const cases[] = {{"time", 10, 120}, {"vote", 110, 120}, {"vote", 30, 54}, {"wheel", 30, 54}};
    // The clock is capped at 120: a vote at 30 gains 24 and gives 54, but at 110 it gains just the
    // 10 that fit. The value is read straight after the press, before a frame can run time off it.
    for (const Case& c : cases) {
        Start();
        Picker().time = c.before;
        Lifeline(c.lifeline)->myButton->Press();
        EXPECT_FLOAT_EQ(Picker().time, c.after) << c.lifeline << " " << c.before;
        eng::DestroyImmediate(game->gameObject());
    }
}

TEST_F(ExamGameShowHandlerTest, EachLifelineIsUsedOnceItsCountTurnsRedAndItStaysDisabled) {
    Start();
    for (const char* type : {"time", "vote", "skip"}) {
        SpecialGameButton* b = Lifeline(type);
        b->myButton->Press();
        Settle();
        Frames(1);
        EXPECT_EQ(b->resourceCount, 0) << type;
        EXPECT_EQ(b->myCountText->text, "0") << type;
        EXPECT_EQ(b->myCountText->color, eng::Color::red) << type;
        EXPECT_FALSE(b->myButton->interactable()) << type;
        // Bypasses the disabled button to show that the count itself stops at 0 and does not go to
        // -1.
        b->UseResource();
        EXPECT_EQ(b->resourceCount, 0) << type;
    }
    EXPECT_EQ(game->showingQuestion, 1);  // the skip
    EXPECT_EQ(game->score, 0);
}

TEST_F(ExamGameShowHandlerTest, VoteSharesAddUpToOneAndTheRightValueIsAtLeastThirty) {
    for (int seed = 1; seed <= 200; ++seed) {
        eng::Random::InitState(seed);
        EXPECT_GE(ExamGameShowHandler::VoteValue(true), 30);
        EXPECT_LE(ExamGameShowHandler::VoteValue(false), 80);
    }
    Start();
    game->UseVoteTool();
    Frames(100);
    float sum = 0;
    for (const auto& s : game->alternativeVoteSliders) sum += s->value();
    EXPECT_NEAR(sum, 1, 1e-5);
    const std::string right = RightKey();
    // Keys are letters, so C minus A gives index 2. The limit of 30 applies to the vote values,
    // not to the slider shares, which add up to 1.
    EXPECT_GE(game->alternativeVoteValues[static_cast<size_t>(right[0] - 'A')], 30);
}

TEST_F(ExamGameShowHandlerTest, WheelAngleTable) {
    struct Case {
        float angle;
        int removed;
    } const cases[] = {{0, 3},   {45, 3},  {46, 0},  {89.9f, 0}, {90, 1},  {100, 1}, {135, 2}, {179, 2}, {180, 3},
                       {200, 3}, {225, 3}, {226, 0}, {270, 1},   {315, 2}, {359, 2}};
    // Sectors are 45 degrees wide and the pattern 3, 0, 1, 2 repeats after 180. The edges differ:
    // 45 and 225 still belong to the sector below, while 90, 135, 180, 270 and 315 already belong
    // to the one above.
    for (const Case& c : cases) EXPECT_EQ(ExamGameShowHandler::WheelNumberForAngle(c.angle), c.removed) << c.angle;
}

TEST_F(ExamGameShowHandlerTest, TheWheelStopsTheClockAndRemovesAsManyWrongAnswersAsItShows) {
    for (int k = 0; k < 8; ++k) {
        Start();
        game->SpinWheel(k);
        EXPECT_TRUE(Shown(game->wheelResultPopup));
        const float before = Picker().time;
        // Allows 480 frames for the pop-up to close, so a wheel that never stops fails the next
        // check instead of hanging.
        for (int i = 0; i < 60 * 8 && Shown(game->wheelResultPopup); ++i) Frames(1);
        EXPECT_FALSE(Shown(game->wheelResultPopup)) << k;
        EXPECT_NEAR(Picker().time, before, 0.05f) << k;  // the clock stood still
        EXPECT_EQ(Picker().timeScale, 1) << k;
        int inactive = 0;
        for (const auto& t : Picker().choicesToggles) {
            // A removed alternative keeps its toggle but can no longer be chosen, so the toggles
            // that are not interactable are counted, and none may hold the right answer.
            if (t->interactable()) continue;
            ++inactive;
            EXPECT_FALSE(game->alternativesByKey[t->gameObject()->name]->correct) << k;
        }
        EXPECT_EQ(inactive, game->GetWheelNumber()) << k;
        eng::DestroyImmediate(game->gameObject());
    }
}

TEST_F(ExamGameShowHandlerTest, AMissingPictureIsLoggedAndHidden) {
    Resource("Exams/Pics.xml", BankXml({Q(1)}, "Pics"));
    std::string xml = BankXml({Q(1)}, "Pics");
    // The trailing < limits the search to the question's own text, since the text of Q1A shares
    // the prefix. The 10 characters of "text of Q1" are replaced, and the < stays to open the tag
    // that follows.
    xml.replace(xml.find("text of Q1<"), 10, "[IMG:nope]Which?");
    Resource("Exams/Pics.xml", xml);
    Start(3, "Pics");
    EXPECT_TRUE(log.Contains("Exam image Exams/Images/nope not found"));
    EXPECT_FALSE(game->questionImage->gameObject()->activeSelf());
    EXPECT_EQ(game->questionText->text, "Which?");
}

// The template asks for more questions than an int holds, and as many jumps on top: both are cut
// to what a bank may hold, and the game draws the whole bank.
TEST_F(ExamGameShowHandlerTest, DrawCountsPastTheirCapsAreCutAndTheWholeBankIsDrawn) {
    const std::string file = "Style-Default/QuizzGameCanvas.tpl.json";
    std::string text = *eng::Files::ReadText(resources() / file);
    const std::string type = R"("type": "ExamGameShowHandler",)";
    // The fields go in directly behind the type entry, each with its own comma, so the JSON stays
    // valid.
    text.insert(text.find(type) + type.size(), R"( "sizeInQuestions": 2147483647, "jumpsAvailable": 2147483647,)");
    Resource(file, text);
    log.Clear();
    auto tmpl = StyleManager::GetTemplate("QuizzGameCanvas");
    // Not made through Start, which would overwrite the sizeInQuestions that came from the
    // template.
    game = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false)->GetComponent<ExamGameShowHandler>();
    game->examName = "Orbits";
    Frames(1);
    Settle();
    // Even after the cut, 1000 is far above the six questions in the bank.
    EXPECT_EQ(game->myExam->questions.size(), 6u);
    EXPECT_EQ(game->state, "answering");
    for (const char* field : {"sizeInQuestions", "jumpsAvailable"})
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, file + ": /components/1/" + field + ": ExamGameShowHandler." +
                                                             field + " of \"QuizzGameCanvas\": 2147483647 is more "
                                                                     "than its cap of 1000: cut to 1000"))
            << field;
    int cuts = 0;
    for (const auto& e : log.entries()) cuts += e.text.find("is more than its cap") != std::string::npos;
    // One cut per field: the warning must not be repeated when the template is instantiated.
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    Pick(RightKey());
    EXPECT_EQ(game->score, 1);
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(ExamGameShowHandlerTest, TheNKeySkipsOnlyInDevelopmentBuildsAndNotWhileTyping) {
    struct Case {
        bool development, typing;
        int question;
    } const cases[] = {{false, false, 0}, {true, true, 0}, {true, false, 1}};
    // The key moves on from question 0 in the last row alone, where the build is a development one
    // and no input field is focused.
    for (const Case& c : cases) {
        engine->developmentBuild = c.development;
        Start();
        eng::InputField* field = nullptr;
        if (c.typing) {
            field = eng::SceneObject::Create("Field", CanvasManager::GetOverlayCanvasGO(), &eng::TypeOf<eng::RectTransform>())
                        ->AddComponent<eng::InputField>();
            field->ActivateInputField();
            Frames(1);
        }
        eng::Input::Feed().KeyDown("n");
        eng::Input::Feed().NextFrame();
        eng::Input::Feed().KeyUp("n");
        Frames(2);
        EXPECT_EQ(game->showingQuestion, c.question) << c.development << c.typing;
        eng::DestroyImmediate(game->gameObject());
        // A field left active could keep the focus in the next row, which expects nobody to be
        // typing.
        if (field) eng::DestroyImmediate(field->gameObject());
    }
}

}  // namespace
}  // namespace tomo::test
