/*
 * Checks when a timed camera sequence selects its points, and that it can be cancelled or run
 * without a camera. The fixture attaches a sequence with known delays, the tests start it and run
 * a set number of frames, and the camera fixture's recorded selections show what happened and
 * when. Playing the trail honours the starting delay, while starting the rail directly skips it. A
 * camera may be created before or after the sequence starts.
 */
#include <gtest/gtest.h>

#include "objects/behaviours/MOCameraMovimentSequence.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

// Three rails of 2, 3 and 4 seconds after a starting delay of 1 second.
class CameraRails : public BehaviourTest {
protected:
    MOCameraMovimentSequence* Add() {
        auto* sequence = model->AddComponent<MOCameraMovimentSequence>();
        sequence->startingDelay = 1;
        const float durations[] = {2, 3, 4};
        // The points hang under separate "Points" objects and not under the model, so the sequence
        // depends only on its rail list to reach them.
        for (int i = 0; i < 3; ++i)
            sequence->rails.push_back({Child("P" + std::to_string(i + 1), eng::SceneObject::Create("Points")), durations[i]});
        return sequence;
    }
    // Converts at 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number does not lose one.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(CameraRails, SelectsEachPointAfterTheDurationsBeforeIt) {
    Camera();
    MOCameraMovimentSequence* sequence = Add();
    sequence->PlayCameraTrail();
    Seconds(8);
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{"P1", "P2", "P3"}));
    // The delay gives 1, then 1 + 2 = 3 and 3 + 3 = 6. The last duration, 4, comes before no
    // further point. The tolerance of 0.05 is three frames.
    const float expected[] = {1, 3, 6};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(selections[i].time, expected[i], 0.05f) << i;
}

// The camera appears at 0.5 seconds, before the first point is due at 1. The run ends at 2.5,
// short of the second point at 3, so just one selection is expected.
TEST_F(CameraRails, FindsACameraMadeAfterThePlay) {
    MOCameraMovimentSequence* sequence = Add();
    sequence->PlayCameraTrail();
    Seconds(0.5f);
    Camera();
    Seconds(2);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"P1"}));
}

TEST_F(CameraRails, CancelStopsAScheduledOrRunningSequence) {
    struct Case {
        float cancelAfter;
        std::vector<std::string> selected;
    };
    // 0 and 0.5 cancel within the starting delay, 2 falls between the points at 1 and 3, and 4
    // between those at 3 and 6. The 8 seconds run afterwards would reveal a later point that was
    // still scheduled.
    const Case cases[] = {{0, {}}, {0.5f, {}}, {2, {"P1"}}, {4, {"P1", "P2"}}};
    for (const Case& c : cases) {
        selections.clear();
        Camera();
        MOCameraMovimentSequence* sequence = Add();
        sequence->PlayCameraTrail();
        Seconds(c.cancelAfter);
        sequence->CancelRails();
        Seconds(8);
        EXPECT_EQ(SelectedNames(), c.selected) << c.cancelAfter;
        // Both must go before the next pass, since Add puts the next sequence on the same model
        // and Camera overwrites `cam`.
        eng::Destroy(cam->gameObject());
        eng::Destroy(sequence);
        Frames(1);
    }
}

// The starting delay of 1 second would take 60 frames, so a selection after one frame shows that
// it is skipped. Nothing may be selected inside the call itself.
TEST_F(CameraRails, StartingNowWaitsAFrameForTheFirstPoint) {
    Camera();
    MOCameraMovimentSequence* sequence = Add();
    sequence->StartCameraRail();
    EXPECT_TRUE(selections.empty());
    Frames(1);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"P1"}));
}

TEST_F(CameraRails, WithoutACameraWarnsAndGoesOn) {
    MOCameraMovimentSequence* sequence = Add();
    sequence->StartCameraRail();
    Seconds(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "MOCameraMovimentSequence: no camera controller"));
}

}  // namespace
}  // namespace tomo::test
