#pragma once
// Shared pieces of the kit's line components: the default line shader and the texture scroll.
#include <cmath>

namespace tomo {

// Lines without a material of their own draw with a new material of this shader.
inline constexpr const char* kAdditiveShader = "Particles/Additive";

// The next texture offset of a scrolling line: one step of `speed` back, reduced modulo 1
// (keeping its sign) once it reaches 1 in size either way, so it never grows without bound.
inline float ScrollOffset(float counter, float speed) {
    counter -= speed;
    if (std::fabs(counter) >= 1) counter = std::fmod(counter, 1.0f);
    return counter;
}

}  // namespace tomo
