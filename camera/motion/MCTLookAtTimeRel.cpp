/*
 * Turns the camera from its present forward direction on each tick, just far enough to keep the
 * remaining angle within a shrinking allowance. LookAt records the starting angle and registers
 * Tick, which asks Aim for the current point, so a moving object is tracked. Once the time is up
 * or `snapping` is set, Tick looks straight at the aim.
 */
#include "camera/motion/MCTLookAtTimeRel.h"

#include <algorithm>
#include <cmath>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTLookAtTimeRel, MCTLookAt, fields(time, target, endTargetPos, distortion, interruptable, centre))

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kDoneAngle = 0.01f;
// The time unit of the endless registration; a zero turn time is the shortest one.
constexpr float kShortestTime = 1e-6f;
}  // namespace

void MCTLookAtTimeRel::LookAt(eng::SceneObject* object, MCam* c) {
    if (!c) return;
    eng::Transform* camT = c->camTransform();
    if (object) endTargetPos = object->transform()->position();
    startAngle = eng::Vector3::Angle(camT->forward(), endTargetPos - camT->position());
    cam = c;
    target = object;
    snapping = false;
    // The negative duration asks for an endless animation, which lets Tick go on tracking after t
    // reaches 1.
    c->RegisterIterator(MakeTicker(this, "Tick", [this](float t) { Tick(t); }), -std::max(time, kShortestTime), 10,
                        interruptable);
}

void MCTLookAtTimeRel::LookAt(eng::Vector3 point, MCam* c) {
    endTargetPos = point;
    LookAt(static_cast<eng::SceneObject*>(nullptr), c);
}

eng::Vector3 MCTLookAtTimeRel::Aim() const {
    eng::SceneObject* object = target.get();
    if (!object) return endTargetPos;
    eng::Transform* c = centre.get();
    return c ? c->position() : object->transform()->position();
}

void MCTLookAtTimeRel::Tick(float t) {
    MCam* c = cam.get();
    if (!c) return;
    eng::Transform* camT = c->camTransform();
    eng::Vector3 aim = Aim();
    if (t >= 1 || snapping) {
        camT->LookAt(aim);
        return;
    }
    float eased = std::pow(t, distortion);
    eng::Vector3 toAim = aim - camT->position();
    float a = eng::Vector3::Angle(camT->forward(), toAim);
    float allowed = (1 - eased) * startAngle;
    // A camera already closer to the aim than the schedule asks is left alone until the allowance
    // catches up.
    if (a < allowed) return;
    if (a < kDoneAngle) {
        snapping = true;
        return;
    }
    // With startAngle 90, distortion 2 and t = 0.5 the allowance is 67.5, so a camera still at 90
    // turns by 22.5.
    eng::Vector3 forward =
        eng::Vector3::RotateTowards(camT->forward(), toAim.normalized(), (a - allowed) * kDegToRad, 0);
    camT->SetRotation(eng::Quaternion::LookRotation(forward));
}

}  // namespace tomo
