/*
 * Writes one intensity to all the listed lights: blended by the current mark's deviation in
 * Calculate, the mark's start value in Idle.
 */
#include "objects/tracks/looks/LightIntensityControl.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/tracks/placement/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(LightMark, TweenMark, fields(startIntensity, endIntensity))
TOMO_REGISTER(LightIntensityControl, Tween, fields(marks, lights))

void LightIntensityControl::SetIntensity(float intensity) {
    for (auto& light : lights)
        if (eng::Light* l = light.get()) l->intensity = intensity;
}

void LightIntensityControl::Calculate() {
    if (const LightMark* m = mark()) SetIntensity(Interpolate(m->startIntensity, m->endIntensity, DeviationOf(*m)));
}

void LightIntensityControl::Idle() {
    // Going idle takes the lights back to where the mark began, not to its end intensity.
    if (const LightMark* m = mark()) SetIntensity(m->startIntensity);
}

}  // namespace tomo
