#pragma once
// What the tracks read of an animation timeline.
#include "engine/core/objects/Transform.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/tween/TweenMath.h"

namespace tomo {

// The timeline on the object or its nearest ancestor; null when there is none.
AnimatorControl* FindTimeline(eng::Transform* target);
// The timeline's total frames.
float TimelineFrames(AnimatorControl& timeline);
// What the timeline shows now.
TimelineReading ReadTimeline(AnimatorControl& timeline);
// What the timeline showed when first read in this physics step: every track of a timeline sees
// the same reading in a step, and the timeline is asked once. Outside physics steps it reads now.
// The reading lasts until the next call.
const TimelineReading& ReadTimelineThisStep(AnimatorControl& timeline);

}  // namespace tomo
