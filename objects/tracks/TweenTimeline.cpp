#include "objects/tracks/TweenTimeline.h"

#include "engine/core/SceneObject.h"

namespace tomo {

// The timeline of this build holds no parts: one frame, nothing current, not playing.
AnimatorControl* FindTimeline(eng::Transform* target) {
    for (eng::Transform* t = target; t; t = t->parent())
        if (auto* timeline = t->GetComponent<AnimatorControl>()) return timeline;
    return nullptr;
}

float TimelineFrames(AnimatorControl&) { return 1; }

TimelineReading ReadTimeline(AnimatorControl&) { return {}; }

}  // namespace tomo
