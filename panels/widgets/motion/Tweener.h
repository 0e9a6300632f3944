#pragma once
// Easing curves for scroll, slide and fade animations: each maps the elapsed share of an
// animation (clamped to 0..1; NaN counts as 0) to the share of the way covered.
namespace tomo {

struct Tweener {
    // p²: starts slowly, ends fast.
    static float QuadraticTween(float percentage);
    // √p: starts fast, ends slowly.
    static float InverseQuadraticTween(float percentage);
    // Half a sine wave: slow at both ends, 0.5 at the middle.
    static float SenoidalTween(float percentage);
};

}  // namespace tomo
