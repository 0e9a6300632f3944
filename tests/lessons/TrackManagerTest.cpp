/*
 * Checks the table of tracks that TrackManager keeps: how files and added texts fill it, how
 * versions decide between tracks of one id, what queries return and how listeners come and go.
 * Tests that need files write them through the fixture before first asking for
 * TrackManager::instance(), after which the tracks are there without a further call. Tracks are
 * shared objects, so one that is replaced in the table can live on through currentTrack.
 */
#include "tests/lessons/TracksFixture.h"

namespace tomo::test {
namespace {

using Ids = std::vector<std::string>;

class TrackTable : public TracksTest {
protected:
    // The name in this config file picks the book-specific file, here SDs/SDs_Book.txt.
    TrackTable() { Resource("Config/AppConfig.txt", "Book"); }
    // One track with a lesson, a part and the given steps, in a file of that version.
    static std::string File(int version, const std::string& track, const Ids& steps) {
        // File(1, "T", {"a"}) gives "//v=1", "#T", "L@Lab", then "P" behind one tab and "a" behind
        // two; the version holds for tracks appended to the text as well.
        std::string text = "//v=" + std::to_string(version) + "\n#" + track + "\nL@Lab\n\tP\n";
        for (const auto& s : steps) text += "\t\t" + s + "\n";
        return text;
    }
    Ids StepsOf(const std::string& track) {
        return IdsOf(TrackManager::instance().GetTrackById(track)->GetAllSteps());
    }
};

TEST_F(TrackTable, SetupReadsTheFourFilesAndMergesByVersion) {
    Resource("Tracks/DefaultSDs.txt", File(0, "T", {"first"}) + "#U\nL\n\tP\n\t\tu0\n");
    Resource("SDs/SDs_Book.txt", File(0, "T", {"second"}) + "#V\nL\n\tP\n\t\tv0\n");
    Resource("Tracks/TracksTutorial.txt", File(2, "U", {"u2"}));
    External("SDs/SDs_Book.txt", File(1, "T", {"fourth"}) + "#U\nL\n\tP\n\t\tu1\n");
    auto& manager = TrackManager::instance();
    // The external file wins T with version 1 over two zeros. U has 0, 2 and 1, so the tutorial's
    // 2 stays.
    EXPECT_EQ(StepsOf("T"), (Ids{"fourth"}));
    EXPECT_EQ(StepsOf("U"), (Ids{"u2"}));  // version 1 does not replace version 2
    EXPECT_EQ(StepsOf("V"), (Ids{"v0"}));
    EXPECT_EQ(manager.GetTrackById("T")->version, 1);
    EXPECT_EQ(manager.GetAllTracks().size(), 3u);
}

TEST_F(TrackTable, EqualVersionsKeepTheFirstAndNegativeSkipsTheFile) {
    Resource("Tracks/DefaultSDs.txt", File(0, "T", {"first"}));
    auto& manager = TrackManager::instance();  // the other files are missing: skipped
    // The returned list has the track that was read even though the table keeps its own; with a
    // negative version nothing is returned, and "#New" further down is dropped too.
    EXPECT_TRUE(manager.AddTracksFromText(File(0, "T", {"again"})).size() == 1);
    EXPECT_TRUE(manager.AddTracksFromText(File(-1, "T", {"ignored"}) + "#New\n").empty());
    EXPECT_EQ(StepsOf("T"), (Ids{"first"}));
    EXPECT_FALSE(manager.HasTrackId("New"));
    EXPECT_TRUE(manager.AddTracks("Tracks/Missing", false).empty());
}

TEST_F(TrackTable, ReplacingATrackKeepsWhatRefersToTheOldOne) {
    auto& manager = TrackManager::instance();
    manager.AddTracksFromText(File(0, "T", {"a", "b"}));
    manager.currentTrack = manager.GetTrackById("T");
    manager.currentTrack->SelectStep("b", true);
    manager.lastStep = manager.currentTrack->Current();
    std::weak_ptr<Track> old = manager.currentTrack;

    manager.AddTracksFromText(File(3, "T", {"x"}));
    // The table already gives the new T while currentTrack still holds the old one, so the
    // selection stays on "b".
    EXPECT_EQ(StepsOf("T"), (Ids{"x"}));
    ASSERT_FALSE(old.expired());
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "b");
    EXPECT_EQ(TrackManager::GetSelectedLesson()->parent(), manager.currentTrack);
    EXPECT_EQ(manager.lastStep->parent()->Id(), "P");

    // Once nothing refers to it, the old track goes and its steps stay readable.
    auto step = manager.lastStep;
    // step alone does not keep the track alive, because steps hold no owning reference to their
    // parents; once the track goes, parent() gives nullptr.
    manager.currentTrack = manager.GetTrackById("T");
    manager.lastStep = nullptr;
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(step->Id(), "b");
    EXPECT_EQ(step->parent(), nullptr);
}

TEST_F(TrackTable, ReadingAgainKeepsKnownTracksWithTheirCurrentStep) {
    Resource("Tracks/DefaultSDs.txt", File(0, "T", {"a", "b"}));
    auto& manager = TrackManager::instance();
    auto track = manager.GetTrackById("T");
    track->SelectStep("b", true);
    // The file has the same version as the known track, so the object stays, together with its
    // index 1.
    manager.SetupTracks();
    EXPECT_EQ(manager.GetTrackById("T"), track);
    EXPECT_EQ(track->currentStep, 1);
    manager.ClearLoadedTracks();
    EXPECT_EQ(track->currentStep, -1);
}

TEST_F(TrackTable, QueriesOnTheCurrentTrack) {
    auto& manager = TrackManager::instance();
    EXPECT_EQ(TrackManager::GetSelectedStep(), nullptr);
    EXPECT_TRUE(manager.GetAllSteps().empty());
    EXPECT_EQ(TrackManager::PeekNextStep("a"), "");
    EXPECT_EQ(TrackManager::GetStepId(0, 0, 0), "");

    manager.AddTracksFromText("#T\nL1\n\tP1\n\t\ta\n\t\tb\n\tP2\n\t\tc\nL2\n\tP3\n\t\td\n");
    manager.currentTrack = manager.GetTrackById("T");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "a");
    manager.currentTrack->SelectStep("c", true);
    EXPECT_EQ(TrackManager::GetSelectedPart()->Id(), "P2");
    EXPECT_EQ(TrackManager::GetSelectedLesson()->Id(), "L1");
    EXPECT_EQ(TrackManager::GetStepIds(), (Ids{"a", "b", "c", "d"}));
    EXPECT_EQ(TrackManager::GetSteps().size(), 4u);
    EXPECT_EQ(TrackManager::PeekNextStep("c"), "d");
    // Arguments are lesson, part and step, counted from 0: (0, 1, 0) is the first step of P2. A
    // position past the end, such as a second part in L2, gives an empty id.
    EXPECT_EQ(TrackManager::GetStepId(0, 1, 0), "c");
    EXPECT_EQ(TrackManager::GetStepId(1, 0, 0), "d");
    EXPECT_EQ(TrackManager::GetStepId(1, 1, 0), "");
    EXPECT_EQ(TrackManager::GetStepId(0, 0, 2), "");
}

TEST_F(TrackTable, FindSceneReadsAResourceOfItsOwn) {
    Resource("Tracks/Other.txt", "#T\nL\n\tP@Lab\n\t\ts1@Lab\n\t\ts2@Far\n");
    EXPECT_EQ(TrackManager::FindScene("Tracks/Other", "T", "s2"), "Far");
    // An empty step id asks for the scene where the track starts; an unknown step or file gives an
    // empty result.
    EXPECT_EQ(TrackManager::FindScene("Tracks/Other", "T", ""), "Lab");
    EXPECT_EQ(TrackManager::FindScene("Tracks/Other", "T", "nope"), "");
    EXPECT_EQ(TrackManager::FindScene("Tracks/Nothing", "T", ""), "");
    EXPECT_FALSE(TrackManager::instance().HasTrackId("T"));
}

TEST_F(TrackTable, ListenersMayChangeTheListWhileCalled) {
    auto& manager = TrackManager::instance();
    manager.AddTracksFromText(File(0, "T", {"a"}));
    auto step = manager.GetTrackById("T")->GetAllSteps()[0];
    std::vector<std::string> calls;
    // The first listener captures second by reference, since its id is known only after the later
    // AddListener call.
    eng::ListenerId second = 0;
    manager.onEnterStep.AddListener([&](const TrackStepPtr& s) {
        calls.push_back("first " + s->Id());
        manager.onEnterStep.RemoveListener(second);
        manager.onEnterStep.AddListener([&](const TrackStepPtr&) { calls.push_back("added"); });
    });
    second = manager.onEnterStep.AddListener([&](const TrackStepPtr&) { calls.push_back("second"); });
    eng::ScopedConnection exit = manager.onExitStep.Connect([&](const TrackStepPtr& s) { calls.push_back("exit " + s->Id()); });
    manager.RaiseEnterStep(step);
    manager.RaiseExitStep(step);
    exit.Disconnect();
    manager.RaiseExitStep(step);
    // "second" is missing because it was removed before its turn, "added" because a listener added
    // during a round is not called in that round.
    EXPECT_EQ(calls, (Ids{"first a", "exit a"}));
    EXPECT_FALSE(manager.HasExitListeners());
}

TEST_F(TrackTable, ListenersGoWithTheirOwner) {
    auto& manager = TrackManager::instance();
    manager.AddTracksFromText(File(0, "T", {"a"}));
    auto step = manager.GetTrackById("T")->GetAllSteps()[0];
    int entered = 0, exited = 0;
    eng::SceneObject* owner = eng::SceneObject::Create("Listener");
    manager.onEnterStep.AddListener(owner, [&](const TrackStepPtr&) { ++entered; });
    manager.onExitStep.AddListener(owner, [&](const TrackStepPtr&) { ++exited; });
    {
        eng::ScopedConnection scoped = manager.onEnterStep.Connect([&](const TrackStepPtr&) { ++entered; });
        manager.RaiseEnterStep(step);
    }
    manager.RaiseEnterStep(step);
    eng::DestroyImmediate(owner);
    EXPECT_FALSE(manager.HasEnterListeners());
    EXPECT_FALSE(manager.HasExitListeners());
    manager.RaiseEnterStep(step);
    manager.RaiseExitStep(step);
    // The owner's and the scoped listener give 2, then the owner's alone gives 1; after the owner
    // is destroyed nothing is counted.
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(exited, 0);
}

TEST_F(TrackTable, DebugLogNamesMissingSteps) {
    TrackManager::instance().DebugLogSteps();
    EXPECT_TRUE(log.Contains("Id-current: null"));
    EXPECT_TRUE(log.Contains("Id-entering: null"));
    EXPECT_TRUE(log.Contains("Id-last: null"));
}

}  // namespace
}  // namespace tomo::test
