/*
 * Stateless arithmetic behind the tracks. Locate turns a timeline reading into a position, Holds
 * tests that position against a mark's time window, and Deviation gives the progress through the
 * window from 0 to 1. Mark times are frames: a mark on the whole timeline compares them with the
 * current frame, while a part mark compares them as fractions with the progress of the named part.
 */
#include "objects/tracks/TweenMath.h"

#include <algorithm>
#include <cmath>

namespace tomo::tween {

float FrameFraction(float frame, float totalFrames) { return totalFrames > 0 ? frame / totalFrames : 0; }

float MarkFraction(const TweenMark& mark, float frame, float totalFrames, bool hasPart) {
    if (mark.partMark() && !hasPart) return 0;
    return FrameFraction(frame, totalFrames);
}

float TimelineFraction(const TimelineReading& r) { return r.totalTime > 0 ? r.currentTime / r.totalTime : 0; }

float PartFraction(const TimelineReading& r) {
    // Written as a negated test so that a NaN length is turned away along with zero and negative
    // ones.
    if (!r.hasPart || !(r.partLength > 0)) return 0;
    // The time wraps for a repeating part: time 2.5 in a part of length 2 gives 0.5 / 2 = 0.25.
    return std::fmod(r.partTime, r.partLength) / r.partLength;
}

// Frames since the latest restart that is not after the given frame; the list needs no order.
// Restarts at 40 and 10 turn frame 55 into 15, while frame 5 comes before both and stays 5.
float ClampTime(std::span<const float> restartTimes, float frame) {
    float latest = 0;
    bool found = false;
    for (float t : restartTimes)
        if (t <= frame && (!found || t > latest)) {
            latest = t;
            found = true;
        }
    return frame - latest;
}

TrackPosition Locate(const TimelineReading& r, float totalFrames, std::span<const float> restartTimes) {
    TrackPosition at;
    at.hasPart = r.hasPart;
    at.partFraction = PartFraction(r);
    at.frame = TimelineFraction(r) * totalFrames;
    // The fraction below is taken from the restarted frame, so the frame and the fraction agree.
    // The part fraction is not affected by restarts.
    if (!restartTimes.empty()) at.frame = ClampTime(restartTimes, at.frame);
    at.fraction = FrameFraction(at.frame, totalFrames);
    return at;
}

bool Holds(const TweenMark& mark, const TrackPosition& at, std::string_view partName, float totalFrames) {
    // Both ends are exclusive: a mark from 10 to 20 does not hold at exactly 10 or 20.
    if (!mark.partMark()) return mark.startTime < at.frame && at.frame < mark.endTime;
    if (!at.hasPart || partName != mark.targetAnimation) return false;
    return FrameFraction(mark.startTime, totalFrames) < at.partFraction &&
           at.partFraction < FrameFraction(mark.endTime, totalFrames);
}

bool AppliesAtStart(const TweenMark& mark, const TimelineReading& r) {
    // Accepts a mark starting at 0, which Holds turns down at frame 0 itself.
    if (mark.startTime != 0) return false;
    return !mark.partMark() || (r.hasPart && r.partName == mark.targetAnimation);
}

float Deviation(const TweenMark& mark, const TrackPosition& at, float totalFrames) {
    float start = MarkFraction(mark, mark.startTime, totalFrames, at.hasPart);
    float end = MarkFraction(mark, mark.endTime, totalFrames, at.hasPart);
    float span = end - start;
    // A mark of no length, or a timeline without frames, counts as complete; this also keeps the
    // division below from dividing by zero.
    if (!(totalFrames > 0) || span == 0) return 1;
    float current = mark.partMark() ? at.partFraction : at.fraction;
    // For a mark from 20 to 60 of 100 frames, frame 30 gives (0.3 - 0.2) / 0.4 = 0.25.
    float d = std::clamp(current - start, 0.0f, 1.0f) / span;
    return std::clamp(d, 0.0f, 1.0f);
}

// The frame at which the current loop pass began: frame 27 with passes of 10 from frame 5 gives 5
// + 10 × 2 = 25. loopSize must not be zero.
float LoopBase(float frame, float loopFrom, float loopSize) {
    return loopFrom + loopSize * std::trunc((frame - loopFrom) / loopSize);
}

}  // namespace tomo::tween
