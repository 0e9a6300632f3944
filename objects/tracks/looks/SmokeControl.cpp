/*
 * Started and Idle switch emission off and Calculate switches it on, all through SetEmission,
 * which does nothing without a particle system.
 */
#include "objects/tracks/looks/SmokeControl.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/ParticleSystem.h"

namespace tomo {

TOMO_REGISTER(SmokeMark, TweenMark)
TOMO_REGISTER(SmokeControl, Tween, fields(marks))

void SmokeControl::SetEmission(bool on) {
    if (auto* particles = GetComponent<eng::ParticleSystem>()) particles->emissionEnabled = on;
}

void SmokeControl::Started() { SetEmission(false); }
// The mark adds no value of its own, so it is not read.
void SmokeControl::Calculate() { SetEmission(true); }
void SmokeControl::Idle() { SetEmission(false); }

}  // namespace tomo
