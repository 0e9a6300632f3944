#pragma once
// The arithmetic of property tracks, apart from any scene: where a track stands on its timeline,
// which mark holds there, how far into the mark it is, restart times and the repetition of marks.
// Frames are the timeline's frames (its total is read once when a track starts).
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "objects/tracks/tween/TweenMark.h"

namespace tomo {

// What a track reads of its timeline in one step.
struct TimelineReading {
    float currentTime = 0;  // seconds from the start of the first part
    float totalTime = 0;
    bool playing = false;
    bool hasPart = false;       // a part is current
    std::string_view partName;  // valid for the step only
    float partTime = 0;         // the current part's clip time and length, seconds
    float partLength = 0;
};

// Where one track stands on its timeline in one step.
struct TrackPosition {
    float fraction = 0;      // of the whole timeline, restart times applied
    float frame = 0;         // the same in frames
    float partFraction = 0;  // within the current part; 0 with none
    bool hasPart = false;
};

namespace tween {

// frame / totalFrames; 0 when the timeline has no frames.
inline float FrameFraction(float frame, float totalFrames) { return totalFrames > 0 ? frame / totalFrames : 0; }

// A mark's frame as a fraction: a part mark while no part is current gives 0.
inline float MarkFraction(const TweenMark& mark, float frame, float totalFrames, bool hasPart) {
    if (mark.partMark() && !hasPart) return 0;
    return FrameFraction(frame, totalFrames);
}

// Current time / total time; 0 for an empty timeline.
inline float TimelineFraction(const TimelineReading& r) { return r.totalTime > 0 ? r.currentTime / r.totalTime : 0; }

// (clip time modulo length) / length of the current part; 0 with no part or an empty clip.
inline float PartFraction(const TimelineReading& r) {
    if (!r.hasPart || !(r.partLength > 0)) return 0;
    return std::fmod(r.partTime, r.partLength) / r.partLength;
}

// The frame less the latest restart time at or before it (the frames since the restart in
// force); the frame itself when no restart time has come yet.
float ClampTime(std::span<const float> restartTimes, float frame);

inline TrackPosition Locate(const TimelineReading& r, float totalFrames, std::span<const float> restartTimes) {
    TrackPosition at;
    at.hasPart = r.hasPart;
    at.partFraction = PartFraction(r);
    at.frame = TimelineFraction(r) * totalFrames;
    if (!restartTimes.empty()) at.frame = ClampTime(restartTimes, at.frame);
    at.fraction = FrameFraction(at.frame, totalFrames);
    return at;
}

// Whole marks hold strictly between their frames; part marks strictly between their fractions of
// the frames, measured within their own part while it is current.
inline bool Holds(const TweenMark& mark, const TrackPosition& at, std::string_view partName, float totalFrames) {
    if (!mark.partMark()) return mark.startTime < at.frame && at.frame < mark.endTime;
    if (!at.hasPart || partName != mark.targetAnimation) return false;
    return FrameFraction(mark.startTime, totalFrames) < at.partFraction &&
           at.partFraction < FrameFraction(mark.endTime, totalFrames);
}

// The mark a track applies when it starts: one beginning at frame 0, over the whole timeline or
// of the part that is current.
bool AppliesAtStart(const TweenMark& mark, const TimelineReading& r);

// The position within the mark, 0 at its start and 1 at its end, held to [0, 1]. A mark with no
// length (or a timeline with no frames) counts as reached: 1.
inline float Deviation(const TweenMark& mark, const TrackPosition& at, float totalFrames) {
    float start = MarkFraction(mark, mark.startTime, totalFrames, at.hasPart);
    float end = MarkFraction(mark, mark.endTime, totalFrames, at.hasPart);
    float span = end - start;
    if (!(totalFrames > 0) || span == 0) return 1;
    float current = mark.partMark() ? at.partFraction : at.fraction;
    float d = std::clamp(current - start, 0.0f, 1.0f) / span;
    return std::clamp(d, 0.0f, 1.0f);
}

// The frame at which the current repetition of a block of marks begins.
float LoopBase(float frame, float loopFrom, float loopSize);

}  // namespace tween
}  // namespace tomo
