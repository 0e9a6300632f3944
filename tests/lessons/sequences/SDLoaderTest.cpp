// The loader: which loader stays, the sequence carried across the scene change, the question and
// the loading panel.
#include "engine/core/types/TypeBuilder.h"
#include "tests/lessons/sequences/SequencesFixture.h"

namespace tomo::test {

// Makes the type known by its name, which the scene texts below use to create the component.
TOMO_REGISTER(TrackSetupProbe, eng::Behaviour)

namespace {

// The loader is listed before the object that takes the track, to have it start first. The test
// that uses this needs that order, since a starting loader can reset the pending choice.
constexpr const char* kLoaderThenSetup =
    R"({"objects": [{"name": "SDLoader", "components": [{"type": "SDLoader"}]},
                    {"name": "Managers", "components": [{"type": "TrackSetupProbe"}]}]})";
constexpr const char* kLoader = R"({"objects": [{"name": "SDLoader", "components": [{"type": "SDLoader"}]}]})";
constexpr const char* kSetup = R"({"objects": [{"name": "Managers", "components": [{"type": "TrackSetupProbe"}]}]})";

class SDLoaderTest : public SequencesTest {
protected:
    // Frames until the scene is active (at most two seconds).
    void WaitFor(const std::string& scene) {
        for (int i = 0; i < 120 && Active() != scene; ++i) Frames(1);
        ASSERT_EQ(Active(), scene);
        Frames(1);  // its objects start
    }
};

// The first loader lives on across the scene change, and the one in the new scene takes itself
// away. Before it goes it clears both the click block and the pending track, which the test has
// set by hand to see this happen.
TEST_F(SDLoaderTest, TheFirstLoaderStaysAndALaterOneRemovesItselfClearingTheClickBlock) {
    scenes["Lab"] = kLoader;
    scenes["Other"] = kLoader;
    Open("Lab");
    Frames(1);
    SDLoader* first = SDLoader::myInstance();
    ASSERT_NE(first, nullptr);
    SDLoader::BlockClicks(true);
    EXPECT_TRUE(SDLoader::ShouldIgnoreClicksOnHtml());
    TrackManager::trackToUse() = "seq";
    Open("Other");
    Frames(1);
    EXPECT_EQ(SDLoader::myInstance(), first);
    EXPECT_FALSE(SDLoader::ShouldIgnoreClicksOnHtml());
    EXPECT_EQ(TrackManager::trackToUse(), "");  // the later loader reset the pending load
    int loaders = 0;
    // Counted over the root objects, since the surviving loader no longer belongs to the scene it
    // was made in.
    for (auto* root : eng::AllRootObjects())
        if (root->GetComponent<SDLoader>()) ++loaders;
    EXPECT_EQ(loaders, 1);
}

// A later loader resets the pending track, as the test above shows. Here the track was chosen for
// the very scene that loader starts in, so the reset has to wait until the probe has taken "seq".
TEST_F(SDLoaderTest, TheChosenSequenceSurvivesALoaderThatStartsFirstInTheNewScene) {
    scenes["Lab"] = kLoader;
    scenes["Other"] = kLoaderThenSetup;
    Open("Lab");
    Frames(1);
    SDLoader::OpenSD("Other", "seq");
    ASSERT_NE(eng::SceneObject::FindIncludingInactive("LoadingSD"), nullptr);
    // 50 frames are less than the second for which the panel holds back the change.
    Frames(50);
    EXPECT_EQ(Active(), "Lab");  // the panel shows for a second first
    WaitFor("Other");
    EXPECT_EQ(TrackSetupProbe::taken, "seq");
    EXPECT_EQ(TrackManager::GetCurrentTrack()->Id(), "seq");
    EXPECT_EQ(TrackManager::trackToUse(), "");  // reset once the scene had started
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("LoadingSD"), nullptr);  // went with the old scene
}

// Neither scene text given here holds a loader, so OpenSD has to make one itself. The start of
// that new loader must not wipe the choice made in the same call.
TEST_F(SDLoaderTest, ALoaderMadeOnDemandKeepsTheChoiceItWasMadeFor) {
    scenes["Other"] = kSetup;
    Open("Lab");
    SDLoader::OpenSD("Other", "seq");
    ASSERT_NE(SDLoader::myInstance(), nullptr);
    WaitFor("Other");
    EXPECT_EQ(TrackSetupProbe::taken, "seq");
}

// The unknown id is logged but does not stop the change of scene. No choice had been made before,
// so the new scene falls back on its default track, "default_Other".
TEST_F(SDLoaderTest, AnUnknownTrackKeepsThePreviousChoiceAndStillLoads) {
    scenes["Other"] = kSetup;
    Open("Lab");
    SDLoader::OpenSD("Other", "nope");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Track not found! nope"));
    WaitFor("Other");
    EXPECT_EQ(TrackSetupProbe::taken, "default_Other");
}

TEST_F(SDLoaderTest, TheQuestionOpensTheSequenceAtItsStartingSceneOrCancelsTheBlock) {
    scenes["Lab"] = kLoader;
    scenes["Other"] = kSetup;
    Open("Lab");
    Frames(1);
    SDLoader::TryToOpenSD("seq");
    EXPECT_TRUE(SDLoader::ShouldIgnoreClicksOnHtml());
    ASSERT_NE(DialogButton("CancelButton"), nullptr);
    DialogButton("CancelButton")->Press();
    EXPECT_FALSE(SDLoader::ShouldIgnoreClicksOnHtml());
    // Longer than the one second the loading panel would take, so a load that was started in spite
    // of the cancel would show up as a changed scene.
    Frames(70);
    EXPECT_EQ(Active(), "Lab");
    SDLoader::TryToOpenSD("seq");
    DialogButton("OkButton")->Press();
    WaitFor("Other");  // the first step of "seq" is in Other
    EXPECT_EQ(TrackSetupProbe::taken, "seq");
}

// Each of the three ids ends before a question is built, and the click block must stay off: with
// no dialog there would be no button to lift it.
TEST_F(SDLoaderTest, NothingIsAskedForAnEmptyIdAnUnknownTrackOrATrackWithoutSteps) {
    Open("Lab");
    SDLoader::TryToOpenSD("");
    SDLoader::TryToOpenSD("nope");
    SDLoader::TryToOpenSD("empty");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Could not find track nope"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Track empty has no steps: nothing opens"));
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    EXPECT_FALSE(SDLoader::ShouldIgnoreClicksOnHtml());
    // Calling OpenSD directly skips the question, so the empty scene name has to be caught here as
    // well, before the loading panel is made.
    SDLoader::OpenSD("", "empty");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No scene to open the track empty in: nothing opens"));
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("LoadingSD"), nullptr);
}

// A change of scene asked of the TrackManager takes the same path as OpenSD: the loading panel is
// there at once, and the track is still "seq" when the new scene sets up.
TEST_F(SDLoaderTest, TheTrackManagersSceneChangeLoadsThroughTheLoader) {
    scenes["Other"] = kSetup;
    Open("Lab");
    // Set by hand in place of a loader's choice and then taken up by SetupTrack.
    TrackManager::trackToUse() = "seq";
    TrackManager::SetupTrack();
    TrackManager::LoadScene("Other", "o", true);
    EXPECT_NE(eng::SceneObject::FindIncludingInactive("LoadingSD"), nullptr);
    EXPECT_NE(eng::SceneObject::FindIncludingInactive("StepSetter"), nullptr);
    WaitFor("Other");
    EXPECT_EQ(TrackSetupProbe::taken, "seq");
}

}  // namespace
}  // namespace tomo::test
