/*
 * Stands between the animation component and the track arithmetic: it finds the timeline and
 * copies its clock and current part into a plain TimelineReading.
 */
#include "objects/tracks/TweenTimeline.h"

#include "engine/anim/Animation.h"

namespace tomo {

AnimatorControl* FindTimeline(eng::Transform* target) { return AnimatorControl::FindControler(target); }

float TimelineFrames(AnimatorControl& timeline) { return static_cast<float>(timeline.GetTotalAnimationFrames()); }

TimelineReading ReadTimeline(AnimatorControl& timeline) {
    TimelineReading r;
    r.currentTime = timeline.GetCurrentAnimationTime();
    r.totalTime = timeline.GetTotalAnimationTime();
    r.playing = timeline.IsPlaying();
    // Without a current part, the part fields are left at their initial values; readers must check
    // hasPart before using them.
    if (eng::AnimationState* part = timeline.currentAnimation()) {
        r.hasPart = true;
        r.partName = part->name;
        r.partTime = part->time;
        r.partLength = part->length();
    }
    return r;
}

}  // namespace tomo
