/*
 * Reuses the Mover timeline for colours: Initialize finds the output component and SetState,
 * called for each placement, blends the key colours through KeyColor and writes the result.
 * Timing, looping and ending stay in the base class.
 */
#include "objects/motion/ColorMover.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ColorMover, Mover, fields(targetRenderer))
TOMO_REGISTER(ColorParticleMover, Mover, fields(targetParticle))

bool KeyColor(const Mover& owner, eng::Transform* start, eng::Transform* end, float prop, eng::Color& out) {
    // On either failure `out` is left untouched, so callers must test the result before using it.
    if (!start || !end) return false;
    auto* from = start->GetComponent<eng::Renderer>();
    auto* to = end->GetComponent<eng::Renderer>();
    if (!from || !to) {
        eng::Log::Warning("Renderer not found! " + owner.name());
        return false;
    }
    // Read from the materials on each call, so a key colour changed during a run takes effect at
    // the next placement.
    out = eng::Color::Lerp(from->material()->color(), to->material()->color(), prop);
    return true;
}

void ColorMover::Initialize() {
    if (!targetRenderer) targetRenderer = GetComponent<eng::Renderer>();
    // Makes Mover::Move leave the clock as it is when a run ends.
    reverseReset = false;
}

void ColorMover::SetState(eng::Transform* start, eng::Transform* end, float prop) {
    eng::Color c;
    if (!KeyColor(*this, start, end, prop, c)) return;
    if (eng::Renderer* r = targetRenderer.get()) r->material()->SetColor(c);
}

void ColorParticleMover::Initialize() {
    if (!targetParticle) targetParticle = GetComponent<eng::ParticleSystem>();
    reverseReset = false;
}

void ColorParticleMover::SetState(eng::Transform* start, eng::Transform* end, float prop) {
    eng::Color c;
    if (!KeyColor(*this, start, end, prop, c)) return;
    // Sets the system's start colour only.
    if (eng::ParticleSystem* p = targetParticle.get()) p->startColor = c;
}

}  // namespace tomo
