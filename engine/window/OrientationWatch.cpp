/*
 * Waits for resizes to stop, each one restarting the wait, then compares the last orientation with
 * the settled one.
 */
#include "engine/window/OrientationWatch.h"

namespace eng::window {

void OrientationWatch::Reset(int width, int height) {
    settledPortrait_ = lastPortrait_ = Portrait(width, height);
    pending_ = false;
}

void OrientationWatch::Resized(int width, int height, double now) {
    lastPortrait_ = Portrait(width, height);
    lastResize_ = now;
    pending_ = true;
}

bool OrientationWatch::Turned(double now) {
    if (!pending_ || now - lastResize_ < settleSeconds) return false;
    // The wait ends here whether or not the window turned, so one settling is judged once.
    pending_ = false;
    if (lastPortrait_ == settledPortrait_) return false;
    settledPortrait_ = lastPortrait_;
    return true;
}

}  // namespace eng::window
