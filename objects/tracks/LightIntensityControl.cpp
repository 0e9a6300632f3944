/*
 * Drives the intensity of the listed lights from the current mark: a blend in Calculate, the start
 * value in Idle.
 */
#include "objects/tracks/LightIntensityControl.h"

#include "engine/core/TypeBuilder.h"
#include "objects/tracks/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(LightMark, TweenMark, fields(startIntensity, endIntensity))
TOMO_REGISTER(LightIntensityControl, Tween, fields(marks, lights))

void LightIntensityControl::SetIntensity(float intensity) {
    // Empty references are skipped, and the remaining lights still get the value.
    for (auto& light : lights)
        if (eng::Light* l = light.get()) l->intensity = intensity;
}

void LightIntensityControl::Calculate() {
    if (const LightMark* m = mark()) SetIntensity(Interpolate(m->startIntensity, m->endIntensity, GetDeviation()));
}

void LightIntensityControl::Idle() {
    if (const LightMark* m = mark()) SetIntensity(m->startIntensity);
}

}  // namespace tomo
