/*
 * Reacts to a selection by asking the controller to move to the anchor and turn to `lookAt`, after
 * which Update can write the camera's position back into the anchor. Unselected stops the writing,
 * so the anchor keeps the last position stored.
 */
#include "camera/motion/MCTSelectMoveTo.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_DESCRIBE(MCTSelectMoveTo, MCTargetBehaviour) {
    b.Field("targetTransform", &MCTSelectMoveTo::targetTransform);
    b.Field("lookAt", &MCTSelectMoveTo::lookAt);
    b.Field("updateToCameraPos", &MCTSelectMoveTo::updateToCameraPos);
    // The cast picks the overload without arguments, since the name alone is ambiguous.
    b.Method("Selected", static_cast<void (MCTSelectMoveTo::*)()>(&MCTSelectMoveTo::Selected));
}

namespace {
constexpr float kArrived = 0.01f;
}

void MCTSelectMoveTo::Selected() {
    if (MCam* c = cam.get()) Selected(c);
}

void MCTSelectMoveTo::Selected(MCam* c) {
    if (!c) return;
    cam = c;
    if (eng::Transform* anchor = targetTransform.get()) c->MoveTo(anchor, true);
    if (updateToCameraPos) updating = true;
    arrived_ = false;
    if (eng::Transform* look = lookAt.get()) c->LookAt(look->gameObject(), true);
}

void MCTSelectMoveTo::Unselected(MCam*) {
    cam = nullptr;
    updating = false;
}

void MCTSelectMoveTo::Update() {
    if (!updating) return;
    MCam* c = cam.get();
    if (!c) {
        updating = false;
        return;
    }
    eng::Transform* anchor = targetTransform.get();
    if (!anchor) return;
    eng::Vector3 camPos = c->camTransform()->position();
    // Latched: after the arrival the camera may move any distance and the anchor still goes with
    // it.
    if (!arrived_) arrived_ = eng::Vector3::Distance(camPos, anchor->position()) <= kArrived;
    if (arrived_) anchor->SetPosition(camPos);
}

}  // namespace tomo
