/*
 * Turns the camera by interpolating from the direction it had at the request to the current aim.
 * Both LookAt overloads end in one registration of Tick, which prefers the live position of
 * endTarget to the stored point.
 */
#include "camera/motion/MCTLookAtTimeLin.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTLookAtTimeLin, MCTLookAt, fields(time, endTarget, endTargetPos))

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

void MCTLookAtTimeLin::LookAt(eng::SceneObject* object, MCam* c) {
    if (!c) return;
    eng::Transform* camT = c->camTransform();
    startPoint = camT->position() + camT->forward();
    endTarget = object ? object->transform() : nullptr;
    cam = c;
    c->RegisterIterator(MakeTicker(this, "Tick", [this](float t) { Tick(t); }), time, 1, true);
}

void MCTLookAtTimeLin::LookAt(eng::Vector3 point, MCam* c) {
    endTargetPos = point;
    // The null object clears endTarget, so that Tick falls back on the point stored just before.
    LookAt(static_cast<eng::SceneObject*>(nullptr), c);
}

void MCTLookAtTimeLin::Tick(float t) {
    MCam* c = cam.get();
    if (!c) return;
    eng::Transform* camT = c->camTransform();
    eng::Transform* end = endTarget.get();
    eng::Vector3 aim = end ? end->position() : endTargetPos;
    if (t >= 1) {
        camT->LookAt(aim);
        return;
    }
    eng::Vector3 pos = camT->position();
    eng::Vector3 s = startPoint - pos;
    eng::Vector3 toAim = aim - pos;
    float angle = eng::Vector3::Angle(s, toAim);
    // Measured from the starting direction on each tick, not from the last result: 90 degrees at t
    // = 0.25 gives 22.5.
    s = eng::Vector3::RotateTowards(s, toAim, t * angle * kDegToRad, 0);
    camT->LookAt(pos + s);
}

}  // namespace tomo
