/*
 * Computes frames counted from a restart, the test for a mark shown at the start, and the base of
 * a repeated block.
 */
#include "objects/tracks/tween/TweenMath.h"

namespace tomo::tween {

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

bool AppliesAtStart(const TweenMark& mark, const TimelineReading& r) {
    if (mark.startTime != 0) return false;
    return !mark.partMark() || (r.hasPart && r.partName == mark.targetAnimation);
}

// With loopFrom 100 and loopSize 50, frame 160 gives 150. Rounding is toward zero, so frame 60
// already gives 100. loopSize must not be 0.
float LoopBase(float frame, float loopFrom, float loopSize) {
    return loopFrom + loopSize * std::trunc((frame - loopFrom) / loopSize);
}

}  // namespace tomo::tween
