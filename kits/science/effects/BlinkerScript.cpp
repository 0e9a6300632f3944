#include "kits/science/effects/BlinkerScript.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(BlinkerScript, eng::Behaviour, fields(period, numberOfBlinks, startColor, endColor), methods(reset))

namespace {
constexpr float kPeriodEnd = 0.03f;
}

void BlinkerScript::FixedUpdate() {
    // Without a positive period there is no blink (and the position would divide by zero).
    if (!(period > 0)) return;
    const float inPeriod = std::fmod(eng::Time::time(), period);
    if (numberOfBlinks != -1) {
        if (blinks_ >= numberOfBlinks) return;
        if (period - inPeriod <= kPeriodEnd) ++blinks_;
    }
    const float p = 1 - 2 * std::fabs(period / 2 - inPeriod) / period;
    if (auto* r = GetComponent<eng::Renderer>()) r->material()->SetColor(startColor + (endColor - startColor) * p);
}

}  // namespace tomo
