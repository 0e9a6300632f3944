#pragma once
// Movers that interpolate a colour instead of a transform: between the material colours of the
// renderers on the start and end key objects, written to a renderer's material or to a particle
// system's start colour. They move nothing.
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/motion/Mover.h"

namespace tomo {

// The colour between the two key renderers at `prop`, or nothing (with a warning naming
// `owner`) when a key object has no renderer.
bool KeyColor(const Mover& owner, eng::Transform* start, eng::Transform* end, float prop, eng::Color& out);

class ColorMover : public Mover {
    TOMO_COMPONENT(ColorMover)

    eng::Ref<eng::Renderer> targetRenderer;  // the renderer on the mover's object when empty

    void Initialize() override;
    void SetState(eng::Transform* start, eng::Transform* end, float prop) override;
};

class ColorParticleMover : public Mover {
    TOMO_COMPONENT(ColorParticleMover)

    eng::Ref<eng::ParticleSystem> targetParticle;  // the one on the mover's object when empty

    void Initialize() override;
    void SetState(eng::Transform* start, eng::Transform* end, float prop) override;
};

}  // namespace tomo
