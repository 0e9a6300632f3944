#pragma once
// The time arithmetic of a mover, kept free of scene objects. Spans without length never divide:
// a span of zero (or less) is a jump, taken as soon as the time has passed its beginning.
#include <cmath>

namespace tomo::mover_time {

// How far `elapsed` lies into a span of length `span`: elapsed / span; without length, 0 until
// the time is past the beginning and 1 from then on. A time that is not a number counts as 0.
inline float Fraction(float elapsed, float span) {
    if (std::isnan(elapsed)) return 0;
    if (span > 0) return elapsed / span;
    return elapsed > 0 ? 1.0f : 0.0f;
}

// Where a loop of `length` seconds continues after running past its end: `startTime` plus the
// time modulo the length, brought above 0 by `runEnd` when negative. A loop without length stays
// at its start.
inline float LoopTime(float startTime, float time, float length, float runEnd) {
    float wrapped = length > 0 ? std::fmod(time, length) : 0.0f;
    if (std::isnan(wrapped)) wrapped = 0;
    float next = startTime + wrapped;
    return next < 0 ? next + runEnd : next;
}

}  // namespace tomo::mover_time
