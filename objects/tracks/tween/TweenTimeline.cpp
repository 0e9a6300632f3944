/*
 * Turns an animation timeline into plain readings and shares one reading per timeline among the
 * tracks of a physics step. ReadTimelineThisStep ties its store to fixedTime: a new time empties
 * it, the first request for a timeline adds an entry, and later requests return that entry.
 * Outside physics steps a single separate slot is overwritten by each call.
 */
#include "objects/tracks/tween/TweenTimeline.h"

#include <deque>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

namespace tomo {

AnimatorControl* FindTimeline(eng::Transform* target) { return AnimatorControl::FindControler(target); }

float TimelineFrames(AnimatorControl& timeline) { return static_cast<float>(timeline.GetTotalAnimationFrames()); }

TimelineReading ReadTimeline(AnimatorControl& timeline) {
    TimelineReading r;
    r.currentTime = timeline.GetCurrentAnimationTime();
    r.totalTime = timeline.GetTotalAnimationTime();
    r.playing = timeline.IsPlaying();
    if (eng::AnimationState* part = timeline.currentAnimation()) {
        r.hasPart = true;
        r.partName = part->name;
        r.partTime = part->time;
        r.partLength = part->length();
    }
    return r;
}

namespace {

struct KeptReading {
    eng::ObjectId timeline;
    TimelineReading reading;
    std::string part;  // what reading.partName views

    const TimelineReading& Take(AnimatorControl& from) {
        timeline = from.id();
        reading = ReadTimeline(from);
        part = reading.partName;
        // Until here partName views the animation state's own name; pointing it at the copy keeps
        // the reading valid if that name changes or goes away.
        reading.partName = part;
        return reading;
    }
};

// The readings taken in the current physics step, one per timeline, and the last one taken
// outside physics steps.
struct StepReadings {
    double step = -1;
    std::deque<KeptReading> inStep;  // stable addresses: readings view their own part name
    KeptReading outside;
};

}  // namespace

const TimelineReading& ReadTimelineThisStep(AnimatorControl& timeline) {
    auto& readings = eng::Subsystem<StepReadings>();
    const eng::TimeState& time = eng::Engine::Get().time();
    if (!time.inFixedStep) return readings.outside.Take(timeline);
    if (readings.step != time.fixedTime) {
        readings.step = time.fixedTime;
        readings.inStep.clear();
    }
    for (const KeptReading& kept : readings.inStep)
        if (kept.timeline == timeline.id()) return kept.reading;
    // The entry is created in place before it is filled. Copying a filled one would leave partName
    // viewing the string of the source entry.
    return readings.inStep.emplace_back().Take(timeline);
}

}  // namespace tomo
