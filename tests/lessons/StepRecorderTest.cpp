/*
 * Checks how step views are counted, written to a text file and read back. Counts live in the
 * recorder, which belongs to the engine: NewEngine drops it and the next GetRecorder reads the
 * file again, so tests use it to prove that something was really stored. The text groups counts by
 * scene, as in "#Cell@s1:2@s2:1". A component on a scene object does the saving when the
 * application loses focus or quits.
 */
#include "tests/lessons/TracksFixture.h"

namespace tomo::test {
namespace {

using Ids = std::vector<std::string>;

class StepRecords : public TracksTest {
protected:
    std::filesystem::path file() const { return eng::Paths::persistentDataPath() / "stepRecord.txt"; }
};

TEST_F(StepRecords, MissingFileStartsEmptyWithAWarning) {
    auto& recorder = StepRecorder::GetRecorder();
    EXPECT_TRUE(recorder.viewCount.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Fail to Restore Step Records "));
    // An unknown scene or step counts as 0 views, not as an error.
    EXPECT_EQ(recorder.GetView("s1", "Nowhere"), 0);
}

TEST_F(StepRecords, CountsAreStoredAndReadBack) {
    auto& recorder = StepRecorder::GetRecorder();
    recorder.AddView("s1", "Cell");
    recorder.AddView("s1", "Cell");
    recorder.AddView("s2", "Cell");
    EXPECT_EQ(recorder.Serialize(), "#Cell@s1:2@s2:1");
    ASSERT_TRUE(recorder.StoreUse());
    EXPECT_EQ(eng::Files::ReadText(file()).value_or(""), "#Cell@s1:2@s2:1");
    NewEngine();
    EXPECT_EQ(StepRecorder::GetRecorder().GetView("s1", "Cell"), 2);
    EXPECT_EQ(StepRecorder::GetRecorder().GetView("s2", "Cell"), 1);
}

// The separators #, @ and : and the escape sign % all occur in these names. Without escaping,
// "a@01" would fall apart into "a" and "01", and a step really named "%40" could come back as "@".
TEST_F(StepRecords, NamesWithSeparatorsSurviveAReload) {
    auto& recorder = StepRecorder::GetRecorder();
    // Repeated steps are named "a@01"; scene and step names may hold any separator.
    const std::vector<std::pair<std::string, std::string>> views{
        {"a@01", "Cell"}, {"a", "Cell"}, {"x:1", "La#b"}, {"100%", "S@:"}, {"%40", "Cell"}};
    for (const auto& [step, scene] : views) recorder.AddView(step, scene);
    recorder.AddView("a@01", "Cell");
    ASSERT_TRUE(recorder.StoreUse());
    NewEngine();
    // The earlier reference belongs to the engine that is gone, so the recorder has to be fetched
    // anew.
    auto& again = StepRecorder::GetRecorder();
    EXPECT_EQ(again.GetView("a@01", "Cell"), 2);
    EXPECT_EQ(again.GetView("a", "Cell"), 1);
    EXPECT_EQ(again.GetView("01", "Cell"), 0);
    for (const auto& [step, scene] : views) {
        if (step == "a@01") continue;
        EXPECT_EQ(again.GetView(step, scene), 1) << step;
    }
    // The outer map is keyed by scene: Cell, La#b and S@: make three, however many steps they
    // hold.
    EXPECT_EQ(again.viewCount.size(), 3u);
}

// A bad element is dropped alone and reading goes on. For a repeated step the last count wins, so
// 2 then 5 gives 5; a count too large for an int is dropped, and of "7:8" only the 7 is read. A
// step before any scene is ignored.
TEST_F(StepRecords, RestoreSkipsMalformedElements) {
    struct Case {
        std::string text;
        std::string step;
        int count;
    };
    for (const auto& c : std::vector<Case>{{"#Cell@s1:2@s1:5", "s1", 5},
                                           {"#Cell@s3:x@s1:4", "s3", 0},
                                           {"#Cell@s3:x@s1:4", "s1", 4},
                                           {"##Cell@@s1:1@", "s1", 1},
                                           {"#Cell@s1", "s1", 0},
                                           {"#Cell@s1:99999999999", "s1", 0},
                                           {"#Cell@s1:7:8", "s1", 7},
                                           {"@s1:3", "s1", 0},
                                           {"garbage", "s1", 0}}) {
        auto& recorder = StepRecorder::GetRecorder();
        // The recorder is shared by the cases, so a count from the one before must not remain.
        recorder.viewCount.clear();
        recorder.Restore(c.text);
        EXPECT_EQ(recorder.GetView(c.step, "Cell"), c.count) << c.text;
    }
}

TEST_F(StepRecords, EnterEventsAreCounted) {
    auto& manager = TrackManager::instance();
    manager.AddTracksFromText("@Cell\n#T\nL\n\tP\n\t\ts1\n\t\ts1\n");
    auto steps = manager.GetTrackById("T")->GetAllSteps();
    // Fetched before the events are raised, because listening starts with the recorder. The second
    // s1 in the part was renamed s1@01, so its two views are counted apart.
    auto& recorder = StepRecorder::GetRecorder();
    manager.RaiseEnterStep(steps[0]);
    manager.RaiseEnterStep(steps[1]);
    manager.RaiseEnterStep(steps[1]);
    EXPECT_EQ(recorder.GetView("s1", "Cell"), 1);
    EXPECT_EQ(recorder.GetView("s1@01", "Cell"), 2);
    NewEngine();  // the recorder and its listening go with the engine
    EXPECT_FALSE(TrackManager::instance().HasEnterListeners());
}

TEST_F(StepRecords, PartIsViewedWhenEveryStepAndQuizAnswerIs) {
    auto track = Track::Create("T");
    track->AddLesson("L", "Cell");
    track->AddPart("P", "Cell");
    track->AddStep("s1", "Cell");
    track->AddStep("q1OrvQuiz", "Cell");
    const auto& part = *track->lessons()[0]->parts()[0];
    auto& recorder = StepRecorder::GetRecorder();
    recorder.AddView("s1", "Cell");
    EXPECT_FALSE(recorder.IsPartViewed(part));
    // Seeing the quiz is not enough: its answer is recorded under the step's name plus "Answer",
    // which is not a step of the track.
    recorder.AddView("q1OrvQuiz", "Cell");
    EXPECT_FALSE(recorder.IsPartViewed(part));
    recorder.AddView("q1OrvQuizAnswer", "Cell");
    EXPECT_TRUE(recorder.IsPartViewed(part));
}

TEST_F(StepRecords, FocusLossAndQuitWriteTheFile) {
    auto* object = eng::SceneObject::Create("Recorder");
    object->AddComponent<StepRecorderCallerOnDestroy>();
    StepRecorder::GetRecorder().AddView("s1", "Cell");
    engine->SendApplicationFocus(true);
    // Gaining focus must not write, so the file checked next can only come from losing it.
    EXPECT_FALSE(eng::Files::Exists(file()));
    engine->SendApplicationFocus(false);
    EXPECT_EQ(eng::Files::ReadText(file()).value_or(""), "#Cell@s1:1");
    StepRecorder::GetRecorder().AddView("s1", "Cell");
    engine->Shutdown();
    EXPECT_EQ(eng::Files::ReadText(file()).value_or(""), "#Cell@s1:2");
}

// Overwriting an unreadable file would replace the old counts with the single new view, so saving
// must hold back on both occasions.
TEST_F(StepRecords, ARecordThatDoesNotReadIsKeptThroughFocusLossAndQuit) {
    ASSERT_TRUE(eng::Files::WriteText(file(), "#Cell@s1:7@s2:3"));
    // Set before the recorder is first fetched, since that is when the file is read.
    ASSERT_TRUE(eng::Files::FailReadsOf(file(), std::make_error_code(std::errc::io_error)));
    eng::SceneObject::Create("Recorder")->AddComponent<StepRecorderCallerOnDestroy>();
    StepRecorder::GetRecorder().AddView("s1", "Cell");
    engine->SendApplicationFocus(false);
    engine->Shutdown();
    int said = 0;
    // Adds 1 for each log entry that names the file; the problem must be reported once, not again
    // at every save.
    for (const auto& e : log.entries()) said += e.text.find(file().string()) != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::make_error_code(std::errc::io_error).message()));
    // The fault has to be lifted first, or this check of the contents would fail to read as well.
    eng::Files::ClearReadFaults();
    EXPECT_EQ(eng::Files::ReadText(file()), "#Cell@s1:7@s2:3");
}

}  // namespace
}  // namespace tomo::test
