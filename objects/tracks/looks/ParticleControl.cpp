/*
 * Sets a particle system's emission to the current mark's flag, after Prepare has settled which
 * system to use.
 */
#include "objects/tracks/looks/ParticleControl.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ParticleMark, TweenMark, fields(emitParticle))
TOMO_REGISTER(ParticleControl, Tween, fields(marks, emiter))

bool ParticleControl::Prepare() {
    // A system that is already set takes precedence over the one on this object.
    if (!emiter) emiter = GetComponent<eng::ParticleSystem>();
    if (emiter) return true;
    eng::Log::Error("No ParticleSystem found in " + name());
    eng::Destroy(this);
    // False reports that the track cannot run.
    return false;
}

void ParticleControl::Calculate() {
    const ParticleMark* m = mark();
    eng::ParticleSystem* particles = emiter.get();
    if (m && particles) particles->emissionEnabled = m->emitParticle;
}

}  // namespace tomo
