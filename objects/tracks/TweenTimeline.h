#pragma once
// What the tracks read of an animation timeline.
#include "engine/core/Transform.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/TweenMath.h"

namespace tomo {

// The timeline on the object or its nearest ancestor; null when there is none.
AnimatorControl* FindTimeline(eng::Transform* target);
// The timeline's total frames.
float TimelineFrames(AnimatorControl& timeline);
// What the timeline shows now.
TimelineReading ReadTimeline(AnimatorControl& timeline);

}  // namespace tomo
