/*
 * Checks how a track chooses among its marks and applies one as its timeline moves. A test makes a
 * timeline, adds a probe or colour track to it, seeks to a frame and steps; the step is what makes
 * the track act, so results are read only after it. Probe tracks record their calls for the tests
 * to inspect, while colour tracks are judged by the model's main colour. The fixture's timeline is
 * shared by the helpers: Probe takes it as the default and At seeks it, so a test needing other
 * parts or lengths must create it first.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/tracks/looks/ColorControl.h"
#include "tests/objects/tracks/TrackFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

class TrackStep : public TrackTest {
protected:
    // A started probe with these marks on the (100-frame) timeline, its calls at start cleared.
    ProbeTrack* Probe(std::vector<TweenMark> marks, AnimatorControl* on = nullptr) {
        if (!on) on = timeline ? timeline : Timeline();
        auto* probe = Add<ProbeTrack>(on);
        probe->marks = std::move(marks);
        // This step starts the probe, and starting can already apply a mark that begins at frame
        // 0. Clearing afterwards keeps that call out of what the test sees.
        Step();
        probe->calls.clear();
        return probe;
    }
    // The calls of one step at `frame`.
    std::vector<ProbeTrack::Call> At(ProbeTrack* probe, float frame) {
        Seek(timeline, frame);
        // Cleared after the seek and just before the step, so the list holds this step's calls
        // alone. It is returned as a copy, which later steps leave unchanged.
        probe->calls.clear();
        Step();
        return probe->calls;
    }
};

// One timeline position and what is expected there. The deviation is how far the frame lies
// through the mark, from 0 to 1, and is not looked at when mark is -1.
struct ChoiceCase {
    std::vector<TweenMark> marks;
    float frame;
    int mark;  // -1: nothing applied
    float deviation;
};

// Where marks overlap, the earlier in the list wins: frame 45 lies in both 0-50 and 40-100, and
// mark 0 applies at 45 / 50 = 0.9. Frame 50, the shared edge of two marks, gives no call. Frame 30
// in 20-60 gives (30 - 20) / 40 = 0.25.
TEST_F(TrackStep, TheFirstHoldingMarkAppliesAtItsDeviation) {
    const ChoiceCase cases[] = {
        {{Span(0, 50), Span(40, 100)}, 45, 0, 0.9f},
        {{Span(0, 50), Span(50, 100)}, 50, -1, 0},
        {{Span(0, 50), Span(50, 100)}, 75, 1, 0.5f},
        {{Span(20, 60)}, 30, 0, 0.25f},
        {{Span(20, 60)}, 10, -1, 0},
    };
    int n = 0;
    for (const ChoiceCase& c : cases) {
        // A new timeline under its own name for each case, so no current mark is carried over from
        // the case before. It is assigned here because Probe and At both work on this member.
        timeline = Timeline({{"Take", 10}}, "Model" + std::to_string(n++));
        ProbeTrack* probe = Probe(c.marks);
        auto calls = At(probe, c.frame);
        if (c.mark < 0) {
            EXPECT_TRUE(calls.empty()) << c.frame;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.frame;
        EXPECT_EQ(calls[0].what, "Calculate");
        EXPECT_EQ(calls[0].mark, c.mark) << c.frame;
        EXPECT_NEAR(calls[0].deviation, c.deviation, 1e-3f) << c.frame;
    }
}

TEST_F(TrackStep, OnceNoMarkHoldsOnlyTheRestStateRuns) {
    ProbeTrack* probe = Probe({Span(0, 50)});
    // Makes the mark current first. The rest state at 80 and 90 follows from having left a mark
    // that was applied.
    At(probe, 40);
    auto calls = At(probe, 80);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "Idle");
    EXPECT_EQ(calls[0].mark, 0);  // the last mark stays current
    EXPECT_EQ(At(probe, 90).size(), 1u);
}

TEST_F(TrackStep, AColourEndsOnItsEndColourWithoutOvershooting) {
    Timeline();
    auto* color = Add<ColorControl>(timeline);
    color->marks = {Span<ColorMark>(0, 50)};
    color->marks[0].startColor = eng::Color::black;
    color->marks[0].endColor = {0.5f, 0.5f, 0.5f, 1};
    Seek(timeline, 40);
    Step();
    Step();
    // Frame 40 of 50 is 0.8 of the way from 0 to 0.5, which is 0.4.
    EXPECT_NEAR(MainColor(timeline).r, 0.4f, 1e-3f);
    // Jumps from inside the mark to well past its end with no step between, so the end colour has
    // to be set although frame 50 was never visited.
    Seek(timeline, 95);
    Step();
    EXPECT_EQ(MainColor(timeline), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(TrackStep, APartMarkHoldsOverTheWholePart) {
    Timeline({{"A", 5}, {"B", 5}});  // 50 frames each, 100 in all
    ProbeTrack* probe = Probe({Span(50, 100, "B")});
    SeekPart(timeline, "B", 4);  // 0.8 of the part: its second half
    Step();
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].what, "Calculate");
    // The part's own 0 to 1 is laid over the full 100 frames: 0.8 gives frame 80, and (80 - 50) /
    // 50 = 0.6.
    EXPECT_NEAR(probe->calls[0].deviation, 0.6f, 1e-4f);
    probe->calls.clear();
    // The same distance into the other part. The mark belongs to B, so it no longer holds and the
    // rest state runs.
    SeekPart(timeline, "A", 4);
    Step();
    EXPECT_EQ(probe->Whats(), Calls{"Idle"});
}

TEST_F(TrackStep, TracksOnDifferentTimelinesKeepTheirOwnPositions) {
    AnimatorControl* first = Timeline({{"Take", 10}}, "First");
    AnimatorControl* second = Timeline({{"Take", 10}}, "Second");
    Seek(first, 25);
    Seek(second, 75);
    std::vector<ColorControl*> tracks;
    for (AnimatorControl* t : {first, second}) {
        auto* color = Add<ColorControl>(t);
        color->marks = {Span<ColorMark>(0, 100)};
        color->marks[0].startColor = eng::Color::black;
        color->marks[0].endColor = eng::Color::white;
    }
    Frames(1, 0.001f);  // starts them: each shows its first mark where its own timeline stands
    EXPECT_NEAR(MainColor(first).r, 0.25f, 2e-3f);
    EXPECT_NEAR(MainColor(second).r, 0.75f, 2e-3f);
    // Moves one timeline only. If the tracks shared a position, the second colour would leave 0.75
    // as well.
    Seek(first, 40);
    Step();
    EXPECT_NEAR(MainColor(first).r, 0.40f, 2e-3f);
    EXPECT_NEAR(MainColor(second).r, 0.75f, 2e-3f);
}

TEST_F(TrackStep, ATimelineAtItsStartShowsTheFirstMarksStartState) {
    Timeline();
    auto* color = Add<ColorControl>(timeline);
    color->marks = {Span<ColorMark>(0, 100)};
    color->marks[0].startColor = eng::Color::green;
    color->marks[0].endColor = eng::Color::white;
    Frames(1, 0.001f);
    EXPECT_EQ(MainColor(timeline), eng::Color::green);
}

TEST_F(TrackStep, AMarkWithoutLengthIsReachedAtOnce) {
    Timeline();
    auto* probe = Add<ProbeTrack>(timeline);
    // With no length there is nothing to divide by, so the mark counts as fully reached, at
    // deviation 1.
    probe->marks = {Span(0, 0)};
    Step();
    ASSERT_EQ(probe->calls.size(), 1u);  // the start applies it
    EXPECT_FLOAT_EQ(probe->calls[0].deviation, 1);
    EXPECT_FALSE(probe->currentMark());  // and leaves no mark current
}

TEST_F(TrackStep, AtStartOnlyAMarkBeginningAtFrameZeroApplies) {
    Timeline({{"A", 5}, {"B", 5}});
    SeekPart(timeline, "B", 0);
    auto* probe = Add<ProbeTrack>(timeline);
    // The timeline stands at the start of B. Mark 0 begins later, mark 1 belongs to A, and mark 2
    // comes before mark 3, which also begins at 0.
    probe->marks = {Span(10, 20), Span(0, 50, "A"), Span(0, 50, "B"), Span(0, 100)};
    Frames(1, 0.001f);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].mark, 2);
}

TEST_F(TrackStep, TheMarksRepeatUntilTheLoopEnds) {
    Timeline({{"Take", 40}});  // 400 frames
    auto* probe = Add<ProbeTrack>(timeline);
    probe->marks = {Span(0, 50), Span(50, 100)};
    probe->loopFrom = 0;
    probe->loopTo = 300;
    Step();
    At(probe, 250);
    // The marks span 100 frames, so at frame 250 they have moved on by two rounds: 0-50 has become
    // 200-250 and 50-100 has become 250-300. The track writes the new times into the marks
    // themselves.
    EXPECT_FLOAT_EQ(probe->marks[0].startTime, 200);
    EXPECT_FLOAT_EQ(probe->marks[1].endTime, 300);
    auto calls = At(probe, 260);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mark, 1);
    EXPECT_NEAR(calls[0].deviation, 0.2f, 1e-3f);
    // Past loopTo no call is made, and the marks stay in their last round instead of moving on to
    // 300.
    EXPECT_TRUE(At(probe, 320).empty());
    EXPECT_FLOAT_EQ(probe->marks[0].startTime, 200);
}

TEST_F(TrackStep, WithoutRepetitionTheLoopRangeIsCleared) {
    Timeline();
    auto* probe = Add<ProbeTrack>(timeline);
    probe->marks = {Span(10, 20)};
    // Equal ends make an empty range. Starting the track sets both to 0, and the mark keeps its
    // own times.
    probe->loopFrom = 50;
    probe->loopTo = 50;
    Step();
    EXPECT_EQ(probe->loopFrom, 0);
    EXPECT_EQ(probe->loopTo, 0);
    At(probe, 15);
    EXPECT_FLOAT_EQ(probe->marks[0].startTime, 10);
}

TEST_F(TrackStep, OnlyWhenPlayingWaitsForThePlayingTimeline) {
    ProbeTrack* probe = Probe({Span(0, 100)});
    probe->onlyWhenPlaying = true;
    Seek(timeline, 50);
    timeline->Pause();
    Step();
    EXPECT_TRUE(probe->calls.empty());
    timeline->Unpause();
    // Unpaused at velocity 0 the timeline stands still but still counts as playing, so the probe
    // calculates.
    timeline->SetAnimationVelocity(0);
    Step();
    EXPECT_EQ(probe->Whats(), Calls{"Calculate"});
}

TEST_F(TrackStep, TheTimelineIsFoundUpTheTreeOrTheTrackDoesNothing) {
    Timeline();
    eng::SceneObject* below = eng::SceneObject::Create("Below", timeline->gameObject());
    // Added directly, with no timeline handed over, so the track has to find one among its
    // parents.
    auto* found = below->AddComponent<ProbeTrack>();
    found->marks = {Span(0, 100)};
    auto* alone = eng::SceneObject::Create("Alone")->AddComponent<ProbeTrack>();
    alone->marks = {Span(0, 100)};
    Seek(timeline, 50);
    Step();
    Step();
    EXPECT_EQ(found->animatorControl.get(), timeline);
    EXPECT_FLOAT_EQ(found->GetTotalNumberOfFrames(), 100);
    EXPECT_FALSE(found->calls.empty());
    EXPECT_TRUE(alone->calls.empty());
}

}  // namespace
}  // namespace tomo::test
