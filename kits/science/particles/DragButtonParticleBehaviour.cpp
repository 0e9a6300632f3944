/*
 * Shows a particle effect and a line together for a limited time. Start records the line's width
 * and, unless playAtStart is set, leaves the particles paused and the line at width 0; Play brings
 * both back and schedules Reset.
 */
#include "kits/science/particles/DragButtonParticleBehaviour.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DragButtonParticleBehaviour, eng::Behaviour, fields(playAtStart, ld), methods(Play, Reset))

void DragButtonParticleBehaviour::Start() {
    // The width has to be read before the SetSize(0) below, because Play restores the line from
    // this remembered value.
    if (LineDrawer* line = ld.get()) {
        originalColor_ = line->initialColor;
        originalLineSize_ = line->lineSize;
    }
    ps_ = GetComponent<eng::ParticleSystem>();
    if (playAtStart) return;
    if (eng::ParticleSystem* p = ps_.get()) p->Pause(true);
    if (LineDrawer* line = ld.get()) line->SetSize(0);
}

void DragButtonParticleBehaviour::Play() {
    eng::ParticleSystem* p = ps_.get();
    if (p) p->Play(true);
    if (LineDrawer* line = ld.get()) line->SetSize(originalLineSize_);
    // Each play schedules its own reset: a second play within one lifetime ends at the first.
    Invoke("Reset", p ? p->startLifetime : 0);
}

void DragButtonParticleBehaviour::Reset() {
    if (eng::ParticleSystem* p = ps_.get()) p->Stop(true);
    if (LineDrawer* line = ld.get()) line->SetSize(0);
}

}  // namespace tomo
