/*
 * Puts the camera at the anchor, facing this object, on the ticks that Selected registers for,
 * until Tick ends the selection or the animation stops.
 */
#include "camera/motion/MCTLookThrough.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTLookThrough, MCTargetBehaviour, fields(anchorTarget, totalTime, unselectOnEnd, interruptable))

void MCTLookThrough::Selected(MCam* c) {
    if (!c) return;
    cam = c;
    c->RegisterIterator(MakeTicker(this, "Tick", [this](float t) { Tick(t); }), totalTime > 0 ? totalTime : -1, 1,
                        interruptable);
}

void MCTLookThrough::Tick(float t) {
    MCam* c = cam.get();
    if (!c) return;
    if (t >= 1 && unselectOnEnd) {
        c->UnSelect(true);
        return;
    }
    eng::Transform* camT = c->camTransform();
    // The position comes first because the look direction depends on it; with no anchor the camera
    // only turns.
    if (eng::Transform* anchor = anchorTarget.get()) camT->SetPosition(anchor->position());
    camT->LookAt(transform()->position());
}

}  // namespace tomo
