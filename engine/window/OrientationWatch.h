#pragma once
// Tells when a window has turned: its size has settled in the other orientation, portrait
// (taller than wide) or landscape, than where it last settled. A drag-resize sends a size every
// few milliseconds; only a size that stays for `settleSeconds` counts, so a drag across the
// square is told once, when it stops, and a drag that comes back is not told at all.
//
//   watch.Reset(w, h);                 // the size the window opened with
//   watch.Resized(w2, h2, now);        // each resize
//   if (watch.Turned(now)) ...;        // polled, once a frame
namespace eng::window {

class OrientationWatch {
public:
    static constexpr double settleSeconds = 0.4;

    // The window's size, taken as settled: no turn is pending.
    void Reset(int width, int height);
    // A new size at `now` seconds (any steady clock).
    void Resized(int width, int height, double now);
    // True once when the last size has stayed settleSeconds and its orientation is not the one
    // of the last settled size; that size becomes the settled one.
    bool Turned(double now);

    static bool Portrait(int width, int height) { return height > width; }

private:
    bool settledPortrait_ = false;
    bool lastPortrait_ = false;
    bool pending_ = false;
    double lastResize_ = 0;
};

}  // namespace eng::window
