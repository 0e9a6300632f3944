#pragma once
// Turns the emission of a particle system on or off.
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct ParticleMark : TweenMark {
    TOMO_RECORD(ParticleMark)
    bool emitParticle = false;
};

class ParticleControl : public TweenOf<ParticleMark> {
    TOMO_COMPONENT(ParticleControl)

    // The particle system on this object when empty; without one the track removes itself.
    eng::Ref<eng::ParticleSystem> emiter;

protected:
    bool Prepare() override;
    void Calculate() override;
    void Idle() override {}
};

}  // namespace tomo
