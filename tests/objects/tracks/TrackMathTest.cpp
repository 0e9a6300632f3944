/*
 * Checks the pure arithmetic behind the tracks without an engine, a scene or a running timeline.
 * Helpers fill a TimelineReading by hand and pass it through tween::Locate, and the resulting
 * position goes to Holds and Deviation together with a mark. Tables of cases cover the edges:
 * marks without length, timelines without frames, looping clips and restarts.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/tracks/tween/TweenMath.h"

namespace tomo::test {
namespace {

// An empty part ties the mark to frames of the whole timeline; a name ties it to that part.
TweenMark Mark(float start, float end, std::string part = {}) {
    TweenMark m;
    m.startTime = start;
    m.endTime = end;
    m.targetAnimation = std::move(part);
    return m;
}

// The timeline at `frame` of `totalFrames` frames (one frame a second), no part current.
TrackPosition At(float frame, float totalFrames, std::vector<float> restarts = {}) {
    TimelineReading r;
    r.currentTime = frame;
    r.totalTime = totalFrames;
    return tween::Locate(r, totalFrames, restarts);
}

// Part "Spin" of `length` seconds at clip time `time`, in a timeline of 100 frames.
TrackPosition InPart(float time, float length) {
    // currentTime keeps its default, so the results below come from partTime and partLength.
    TimelineReading r;
    r.hasPart = true;
    r.partName = "Spin";
    r.partTime = time;
    r.partLength = length;
    r.totalTime = 10;
    return tween::Locate(r, 100, {});
}

struct HoldCase {
    TweenMark mark;
    TrackPosition at;
    bool holds;
};

TEST(TrackMath, MarksHoldStrictlyInsideTheirFrames) {
    // Both ends are excluded, so at frame 50 neither of two adjoining marks holds, and a mark from
    // 20 to 20 cannot hold. For a part, 1.5 of 2 seconds is 0.75, or 75 on the mark's scale of
    // 100.
    const HoldCase cases[] = {
        {Mark(0, 50), At(45, 100), true},
        {Mark(40, 100), At(45, 100), true},
        {Mark(0, 50), At(50, 100), false},
        {Mark(50, 100), At(50, 100), false},
        {Mark(0, 50), At(0, 100), false},
        {Mark(20, 20), At(20, 100), false},
        // A part mark is measured within its part, over the whole part.
        {Mark(0, 50, "Spin"), InPart(0.4f, 2), true},    // 0.2 of the part
        {Mark(50, 100, "Spin"), InPart(1.5f, 2), true},  // 0.75: the second half holds too
        {Mark(50, 100, "Spin"), InPart(3.5f, 2), true},  // a looping clip's second round
        {Mark(0, 50, "Spin"), InPart(1.5f, 2), false},
        {Mark(0, 100, "Other"), InPart(1, 2), false},
        {Mark(0, 100, "Spin"), At(50, 100), false},      // no part current
    };
    // The part name passed in follows hasPart, so a position without a part comes with an empty
    // name.
    for (const HoldCase& c : cases)
        EXPECT_EQ(tween::Holds(c.mark, c.at, c.at.hasPart ? "Spin" : "", 100), c.holds)
            << "[" << c.mark.startTime << ", " << c.mark.endTime << "] " << c.mark.targetAnimation << " at frame "
            << c.at.frame << " part " << c.at.partFraction;
}

struct DeviationCase {
    TweenMark mark;
    TrackPosition at;
    float totalFrames;
    float deviation;
};

TEST(TrackMath, DeviationRunsFromZeroToOneAcrossTheMark) {
    // Frame 30 in a mark from 20 to 60 gives 10 / 40 = 0.25. In the part, 1.5 of 2 seconds is 75
    // of 100, and a mark from 50 to 100 gives 25 / 50 = 0.5.
    const DeviationCase cases[] = {
        {Mark(20, 60), At(30, 100), 100, 0.25f},
        {Mark(20, 60), At(60, 100), 100, 1},
        {Mark(20, 60), At(10, 100), 100, 0},
        {Mark(20, 60), At(90, 100), 100, 1},    // held at the end, never past it
        {Mark(40, 40), At(40, 100), 100, 1},    // no length: reached
        {Mark(0, 50), At(0, 0), 0, 1},          // a timeline without frames
        {Mark(50, 100, "Spin"), InPart(1.5f, 2), 100, 0.5f},
        {Mark(0, 100, "Spin"), InPart(3.5f, 2), 100, 0.75f},
    };
    for (const DeviationCase& c : cases) {
        float d = tween::Deviation(c.mark, c.at, c.totalFrames);
        // A mark without length or a timeline without frames would divide by zero, and the result
        // would spread into colours and positions.
        EXPECT_TRUE(std::isfinite(d));
        EXPECT_NEAR(d, c.deviation, 1e-5f) << "[" << c.mark.startTime << ", " << c.mark.endTime << "] at "
                                           << c.at.frame;
    }
}

TEST(TrackMath, AMarkAppliesAtStartWhenItBeginsAtZeroOnTheWholeTimelineOrTheCurrentPart) {
    TimelineReading none;
    TimelineReading spin;
    spin.hasPart = true;
    spin.partName = "Spin";
    EXPECT_TRUE(tween::AppliesAtStart(Mark(0, 10), none));
    EXPECT_FALSE(tween::AppliesAtStart(Mark(1, 10), none));
    EXPECT_FALSE(tween::AppliesAtStart(Mark(0, 10, "Spin"), none));
    EXPECT_TRUE(tween::AppliesAtStart(Mark(0, 10, "Spin"), spin));
    EXPECT_FALSE(tween::AppliesAtStart(Mark(0, 10, "Other"), spin));
}

struct RestartCase {
    std::vector<float> restarts;
    float frame;
    float clamped;
};

TEST(TrackMath, ClampTimeCountsFromTheLatestRestartReached) {
    // The latest restart not after the frame is subtracted: 150 - 100 = 50 and 250 - 200 = 50. The
    // second case shows that the list need not be sorted.
    const RestartCase cases[] = {
        {{0, 100, 200}, 150, 50},
        {{200, 100, 0}, 150, 50},
        {{100, 200}, 50, 50},     // before any restart: the frame itself
        {{0, 100, 200}, 100, 0},  // at a restart
        {{0, 100, 200}, 250, 50},
        {{}, 70, 70},
    };
    for (const RestartCase& c : cases) EXPECT_FLOAT_EQ(tween::ClampTime(c.restarts, c.frame), c.clamped) << c.frame;
}

TEST(TrackMath, ThePositionUsesTheFramesSinceTheRestart) {
    TrackPosition at = At(150, 300, {0, 100, 200});
    EXPECT_FLOAT_EQ(at.frame, 50);
    // The fraction still divides by all 300 frames, although the frame itself counts from restart
    // 100.
    EXPECT_FLOAT_EQ(at.fraction, 50.0f / 300);
    EXPECT_NEAR(tween::Deviation(Mark(0, 100), at, 300), 0.5f, 1e-5f);
}

TEST(TrackMath, PartsAreMeasuredModuloTheirLength) {
    // 3.5 seconds in a clip of 2 leaves 1.5, and 1.5 / 2 = 0.75.
    EXPECT_FLOAT_EQ(InPart(3.5f, 2).partFraction, 0.75f);
    EXPECT_FLOAT_EQ(InPart(0.5f, 2).partFraction, 0.25f);
    EXPECT_FLOAT_EQ(InPart(1, 0).partFraction, 0);  // an empty clip
}

TEST(TrackMath, TheBlockOfMarksRepeatsFromTheLoopStart) {
    // The base is the frame where the current round began. With the loop starting at 50, frame 175
    // has its base at 150.
    EXPECT_FLOAT_EQ(tween::LoopBase(250, 0, 100), 200);
    EXPECT_FLOAT_EQ(tween::LoopBase(99, 0, 100), 0);
    EXPECT_FLOAT_EQ(tween::LoopBase(175, 50, 100), 150);
}

}  // namespace
}  // namespace tomo::test
