#pragma once
// Paces the window's frames: waits until the next frame is due at the target rate and gives the
// measured time since the previous frame, clamped to a maximum step (a stall, a dragged window
// or a debugger stop must not make one huge step). Frames that fall behind do not try to catch
// up: the schedule restarts from now.
#include <chrono>

namespace eng::window {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // The frame rate the engine asks for: Application::targetFrameRate when set, else 60.
    static int TargetRate(int requested) { return requested > 0 ? requested : 60; }

    // Waits for the next frame at `rate` frames per second; returns the seconds since the
    // previous Tick (1 / rate for the first one), at most `maxStep`.
    float Tick(int rate, float maxStep);
    // The step for a measured interval: never negative, at most maxStep.
    static float Clamp(double seconds, float maxStep);

private:
    bool started_ = false;
    Clock::time_point last_, due_;
};

}  // namespace eng::window
