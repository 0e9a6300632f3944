/*
 * Derives a pulsing factor from the time since the clock started and multiplies the stored full
 * value by it each frame. Working from start rather than from the current alpha or scale keeps the
 * factor from compounding.
 */
#include "objects/switches/Pulsate.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(PulsateAlpha, eng::Behaviour, fields(start, percent, reverse, totalTime))
TOMO_REGISTER(PulsateScale, eng::Behaviour, fields(start, percent, reverse, totalTime))

void PulseClock::Start(bool reverse, float totalTime) {
    // Starting a whole rise earlier puts the pulse at its top now.
    startTime = eng::Time::time() - (reverse ? totalTime : 0.0f);
}

float PulseClock::Share(float percent, float totalTime) const {
    // Without a duration there is no pulse: the full value holds.
    if (totalTime <= 0) return 1;
    const float p = eng::Mathf::PingPong(eng::Time::time() - startTime, totalTime);
    // With percent 0.5 and totalTime 2, one second in gives 0.75, two seconds give 1 and three
    // give 0.75 again.
    return percent + (1 - percent) * p / totalTime;
}

void PulsateAlpha::Start() {
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer) {
        eng::Destroy(this);
        return;
    }
    // Stays null when there is no renderer, and Update then does nothing.
    targetMaterial = renderer->material();
    // Zero stands for "use the material's own alpha", read before Update first changes it.
    if (start == 0 && targetMaterial) start = targetMaterial->color().a;
}

void PulsateAlpha::Update() {
    if (!targetMaterial) return;
    eng::Color c = targetMaterial->color();
    c.a = start * clock.Share(percent, totalTime);
    targetMaterial->SetColor(c);
}

void PulsateScale::Start() {
    // A zero scale likewise means the object's current one.
    if (start == eng::Vector3::zero) start = transform()->localScale();
}

void PulsateScale::Update() { transform()->SetLocalScale(start * clock.Share(percent, totalTime)); }

}  // namespace tomo
