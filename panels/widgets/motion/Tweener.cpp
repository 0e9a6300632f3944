#include "panels/widgets/motion/Tweener.h"

#include <cmath>

namespace tomo {
namespace {

// The curves are defined on 0..1 only; a NaN share (0/0 from a zero-length animation) starts it.
float Clamp01(float p) {
    if (!(p > 0)) return 0;
    return p < 1 ? p : 1;
}

constexpr float kPi = 3.1415927f;

}  // namespace

float Tweener::QuadraticTween(float percentage) {
    float p = Clamp01(percentage);
    return p * p;
}

float Tweener::InverseQuadraticTween(float percentage) { return std::sqrt(Clamp01(percentage)); }

float Tweener::SenoidalTween(float percentage) {
    float p = Clamp01(percentage);
    return (std::sin((p - 0.5f) * kPi) + 1) / 2;
}

}  // namespace tomo
