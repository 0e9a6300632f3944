/*
 * Drives a track along its timeline. Start reads the frame total, shows the first mark that begins
 * at frame 0 and sets up repetition; each FixedUpdate then hands a reading to Follow, which
 * locates the frame, picks a mark and calls Calculate or Idle. Repeat moves the marks' own frames
 * in place, and offset_ remembers the shift already applied, so the lookup needs no loop
 * arithmetic.
 */
#include "objects/tracks/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/types/TypeBuilder.h"
#include "objects/tracks/tween/TweenTimeline.h"

namespace tomo {

TOMO_REGISTER(Tween, eng::Behaviour, fields(animatorControl, loopFrom, loopTo, onlyWhenPlaying))

const TweenMark* Tween::currentMark() const {
    if (currentMark_ < 0 || currentMark_ >= markCount()) return nullptr;
    return &markAt(currentMark_);
}

float Tween::GetDeviation() const {
    const TweenMark* mark = currentMark();
    return mark ? DeviationOf(*mark) : 0;
}

float Tween::ClampTime(float frame) const { return tween::ClampTime(restartTimes_, frame); }

void Tween::Start() {
    if (!Prepare()) return;
    Begin();
    Started();
}

void Tween::Begin() {
    if (!animatorControl) animatorControl = FindTimeline(transform());
    if (AnimatorControl* timeline = animatorControl.get()) {
        totalFrames_ = TimelineFrames(*timeline);
        TimelineReading reading = ReadTimeline(*timeline);
        position_ = tween::Locate(reading, totalFrames_, restartTimes_);
        // The state at the start of the first mark shows from the start on.
        for (int i = 0; i < markCount(); ++i)
            if (tween::AppliesAtStart(markAt(i), reading)) {
                // Calculate finds its mark through currentMark_, so the index is set just for this
                // call. Back at -1, it keeps Follow from calling Idle before a mark has held.
                currentMark_ = i;
                Calculate();
                currentMark_ = -1;
                break;
            }
    }
    if (loopFrom >= loopTo) {
        loopSize_ = loopFrom = loopTo = 0;
        return;
    }
    if (markCount() == 0) return;
    float first = std::numeric_limits<float>::max(), last = std::numeric_limits<float>::lowest();
    for (int i = 0; i < markCount(); ++i) {
        first = std::min(first, markAt(i).startTime);
        last = std::max(last, markAt(i).endTime);
    }
    loopSize_ = last - first;
    Repeat(position_.frame);
}

void Tween::FixedUpdate() {
    if (AnimatorControl* timeline = animatorControl.get()) Follow(ReadTimelineThisStep(*timeline));
}

void Tween::Follow(const TimelineReading& reading) {
    position_ = tween::Locate(reading, totalFrames_, restartTimes_);
    // Past loopTo a repeating track stops here: neither Calculate nor Idle runs, so the property
    // keeps its last value.
    if (loopSize_ > 0 && position_.frame > loopTo) return;
    int found = FindMark(reading.partName);
    if (found >= 0) {
        currentMark_ = found;
        if (!onlyWhenPlaying || reading.playing) Calculate();
    } else if (currentMark()) {
        Idle();
    }
    Repeat(position_.frame);
}

void Tween::Repeat(float frame) {
    if (loopSize_ == 0) return;
    float base = tween::LoopBase(frame, loopFrom, loopSize_);
    if (base == offset_) return;
    // The marks already carry offset_, so only the difference is added. With loopFrom 0 and a
    // block of 50, a mark at 10 to 30 stands at 60 to 80 under offset 50; base 100 moves it to 110
    // to 130.
    float shift = base - offset_;
    for (int i = 0; i < markCount(); ++i) {
        markAt(i).startTime += shift;
        markAt(i).endTime += shift;
    }
    offset_ = base;
}

}  // namespace tomo
