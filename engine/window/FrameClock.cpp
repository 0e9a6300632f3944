/*
 * Sleeps until a scheduled time, then returns the time that really passed, so a late wake-up shows
 * in the step but not in the schedule.
 */
#include "engine/window/FrameClock.h"

#include <algorithm>
#include <thread>

namespace eng::window {

float FrameClock::Clamp(double seconds, float maxStep) {
    // A negative maxStep counts as 0, because std::clamp needs its bounds in order.
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(std::max(0.0f, maxStep))));
}

float FrameClock::Tick(int rate, float maxStep) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / TargetRate(rate)));
    if (!started_) {
        started_ = true;
        last_ = Clock::now();
        due_ = last_ + period;
        return Clamp(std::chrono::duration<double>(period).count(), maxStep);
    }
    std::this_thread::sleep_until(due_);
    auto now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Counted from the old due time: at 60 per second, waking 2 ms late leaves about 14.7 ms to
    // the next frame.
    due_ += period;
    if (due_ < now) due_ = now + period;  // behind: no burst of frames to catch up
    return Clamp(elapsed, maxStep);
}

}  // namespace eng::window
