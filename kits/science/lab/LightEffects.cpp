/*
 * Drives light intensities frame by frame, with three behaviours that share no state.
 * LightTransition works from the intensities captured in Start, LightInstability draws from a
 * range fixed in Start, and LightFade steps towards a target that may change while it runs.
 */
#include "kits/science/lab/LightEffects.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(LightTransition, eng::Behaviour,
              fields(operation, factor, lights, newValues, oldValues, originalValues, target),
              methods(SetTo, Multiply, Add, Subtract, Divide, OneMinus))
TOMO_REGISTER(LightInstability, eng::Behaviour, fields(ocilation, interval))
TOMO_REGISTER(LightFade, eng::Behaviour, fields(finalIntensity, speed, targetLight))

void LightTransition::Start() {
    const size_t n = lights.size();
    newValues.resize(n), oldValues.resize(n), originalValues.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (eng::Light* l = lights[i].get()) originalValues[i] = oldValues[i] = newValues[i] = l->intensity;
}

float LightTransition::Result(float o) const {
    float r = o;
    switch (operation) {
        case Operation::SetTo: r = factor; break;
        case Operation::Multiply: r = factor * o; break;
        case Operation::Add: r = factor + o; break;
        case Operation::Subtract: r = o - factor; break;
        case Operation::Divide: r = factor != 0 ? o / factor : o; break;
        case Operation::OneMinus: r = 1 - factor; break;
    }
    // A negative result is raised to 0: 0.5 with Subtract 1 gives -0.5, so 0.
    return std::max(r, 0.0f);
}

void LightTransition::Update() {
    if (operation == Operation::Divide && factor == 0 && !warnedDivide_) {
        eng::Log::Warning("LightTransition on " + gameObject()->name + ": division by 0, the intensity is kept");
        warnedDivide_ = true;
    }
    // A factor other than 0 arms the warning again, so it is logged once per spell of dividing by
    // 0 and not every frame.
    if (factor != 0) warnedDivide_ = false;
    // The shortest list sets the limit, so a light added after Start without values is skipped.
    const size_t n = std::min({lights.size(), newValues.size(), oldValues.size(), originalValues.size()});
    for (size_t i = 0; i < n; ++i) {
        eng::Light* l = lights[i].get();
        if (!l) continue;
        // Start makes both values equal, so a light is left alone until its intensity differs from
        // newValues. With a start of 2 and Add 1, a light set to 1.5 elsewhere becomes 3 and stays
        // there, because the result comes from the original 2 and does not build up.
        if (l->intensity != newValues[i]) l->intensity = Result(originalValues[i]);
        else oldValues[i] = l->intensity;
    }
}

void LightInstability::Start() {
    thisLight_ = GetComponent<eng::Light>();
    const float i = thisLight_ ? thisLight_->intensity : 0;
    // With intensity 0.5 and ocilation 0.6 the range is 0 to 1.1.
    min_ = std::max(i - ocilation, 0.0f);
    max_ = i + ocilation;
}

void LightInstability::Update() {
    // One frame only starts the wait. With interval 0.1 and frames of 0.04 s, the next three leave
    // 0.06, 0.02 and -0.02, and the last of them changes the light.
    if (!waitingForOcilation_) {
        waitingForOcilation_ = true;
        waitLeft_ = interval;
        return;
    }
    waitLeft_ -= eng::Time::deltaTime();
    if (waitLeft_ > 0) return;
    if (eng::Light* l = thisLight_.get()) l->intensity = eng::Random::Range(min_, max_);
    waitingForOcilation_ = false;
}

void LightFade::Start() {
    if (!targetLight) targetLight = GetComponent<eng::Light>();
    if (!targetLight) {
        eng::Destroy(this);
        return;
    }
    targetLight->intensity = 0;
    started_ = true;
}

void LightFade::OnEnable() {
    // Until Start has run, the target may not be resolved; later, enabling the component again
    // restarts the fade from dark.
    if (!started_) return;
    if (eng::Light* l = targetLight.get()) l->intensity = 0;
}

void LightFade::Update() {
    eng::Light* l = targetLight.get();
    if (!l) return;
    const float step = speed * eng::Time::deltaTime();
    // The clamp prevents overshoot: 0.9 with a step of 0.25 and a target of 1 gives 1. If the
    // target is lowered, the other branch fades down to it.
    if (l->intensity < finalIntensity) l->intensity = std::min(l->intensity + step, finalIntensity);
    else l->intensity = std::max(l->intensity - step, finalIntensity);
}

}  // namespace tomo
