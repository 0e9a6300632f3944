/*
 * Moves a camera relative to an orbit centre in two ways. MoveTo stores the start, the end and the
 * controller through StartMove and registers Tick, which hands each step to MoveStep. MoveBy
 * applies one scaled step at once and then has CheckDistance clamp the result; timed moves do not
 * go through that clamp, but their path is given the near limit. `cam` remembers the controller
 * for Tick and for the CheckDistance without arguments.
 */
#include "camera/motion/MCTControlDistance.h"

#include <algorithm>
#include <cmath>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/Math3d.h"

namespace tomo {

TOMO_REGISTER(MCTControlDistance, MCTMove,
              fields(maxDistance, minDistance, moveTime, totalMoveTime, moveProp, lookAt, transformScale,
                     normalizeScaleTransforms, center, lossyScaleMagnitudeReference),
              methods(SetLossyScaleMagnitudeReference))

namespace {
constexpr float kSnapDistance = 0.01f;
// Keeps the ratio in MoveBy above 0 at the near limit, where a positive moveProp would otherwise
// give a step of 0 and the camera could not dolly out again.
constexpr float kFalloffBias = 0.001f;
}  // namespace

eng::Transform* MCTControlDistance::Centre() const {
    eng::Transform* c = center.get();
    return c ? c : transform();
}

float MCTControlDistance::ScaleFactor() const {
    float m = transform()->lossyScale().magnitude();
    return normalizeScaleTransforms ? m * lossyScaleMagnitudeReference : m;
}

float MCTControlDistance::maxDistanceR() const {
    return transformScale ? maxDistance * ScaleFactor() : maxDistance;
}

float MCTControlDistance::minDistanceR() const {
    if (!transformScale) return minDistance;
    float nearClip = 0;
    if (MCam* c = cam.get())
        if (eng::Camera* camera = c->targetCamera.get()) nearClip = camera->nearClipPlane;
    // Twice the near plane is a floor under the scaled limit: with minDistance 1, a factor of 0.2
    // and a near plane of 0.3 the result is 0.6, not 0.2.
    return std::max(minDistance * ScaleFactor(), 2 * nearClip);
}

void MCTControlDistance::Selected(MCam* c) { cam = c; }

void MCTControlDistance::MoveTo(eng::Vector3 position, MCam* c) { StartMove(position, nullptr, c); }

void MCTControlDistance::MoveTo(eng::Transform* moveTarget, MCam* c) {
    if (moveTarget) StartMove(moveTarget->position(), moveTarget, c);
}

void MCTControlDistance::StartMove(eng::Vector3 position, eng::Transform* moveTarget, MCam* c) {
    if (!c) return;
    endTransform = moveTarget;
    startPoint = c->camTransform()->position();
    endPoint = position;
    cam = c;
    snapping = eng::Vector3::Distance(startPoint, endPoint) < kSnapDistance;
    c->RegisterIterator(MakeTicker(this, "Tick", [this](float t) { Tick(t); }), moveTime, 5, false);
}

void MCTControlDistance::Tick(float t) {
    MCam* c = cam.get();
    if (!c) return;
    eng::Transform* target = endTransform.get();
    eng::Vector3 end = target ? target->position() : endPoint;
    // Once set, this holds until the next StartMove, so a target that moves on after the arrival
    // is followed exactly instead of along the path.
    if (eng::Vector3::Distance(c->camTransform()->position(), end) <= kSnapDistance) snapping = true;
    MoveStep(startPoint, end, c, t);
}

void MCTControlDistance::MoveStep(eng::Vector3 start, eng::Vector3 end, MCam* c, float t) {
    if (!c) return;
    eng::Transform* centre = Centre();
    eng::Vector3 point =
        snapping ? end : Math3d::FindSphereCirclePath(start, end, centre->position(), minDistanceR(), t);
    c->camTransform()->SetPosition(point);
    if (lookAt) c->LookAt(centre->gameObject(), false);
}

void MCTControlDistance::MoveBy(eng::Vector3 delta, MCam* c) {
    if (!c) return;
    eng::Vector3 centre = Centre()->position();
    eng::Vector3 camPos = c->camTransform()->position();
    float d = eng::Vector3::Distance(camPos, centre);
    float minR = minDistanceR();
    float range = maxDistanceR() - minR;
    eng::Vector3 step = eng::Vector3::zero;
    // With no range between the distances there is nothing to dolly through: the request only
    // re-applies the limits.
    // A zero move time counts as the shortest one: the request goes as far as the limits let it.
    if (range > 1e-6f) {
        // The floor of 0 keeps a negative base out of pow, which would return NaN for a fractional
        // moveProp.
        float base = std::max(0.0f, (d - minR) / range + kFalloffBias);
        // The step shrinks as the camera nears the centre. With limits 1 and 10, d = 5.5,
        // totalMoveTime 1 and moveProp 0.5, base is 0.501 and delta is multiplied by 9 * 0.708,
        // about 6.4.
        step = delta * (range / std::max(totalMoveTime, 1e-6f) * std::pow(base, moveProp));
        // A step longer than d could carry the camera through the centre to the far side, where
        // CheckDistance would find nothing wrong with the distance.
        if (step.magnitude() > d) step = step.normalized() * std::max(0.0f, d - minR);
    }
    c->MoveBy(step, false);
    CheckDistance(c);
}

void MCTControlDistance::CheckDistance(MCam* c) {
    if (!c) return;
    eng::Transform* t = c->camTransform();
    eng::Vector3 centre = Centre()->position();
    eng::Vector3 offset = t->position() - centre;
    float d = offset.magnitude();
    float maxR = maxDistanceR(), minR = minDistanceR();
    float wanted = d > maxR ? maxR : (d < minR ? minR : d);
    if (wanted == d) return;
    // A camera on the centre has no line to keep: it backs off along its own view direction.
    eng::Vector3 dir = d > 1e-6f ? offset / d : -t->forward();
    t->SetPosition(centre + dir * wanted);
}

void MCTControlDistance::CheckDistance() { CheckDistance(cam.get()); }

void MCTControlDistance::SetLossyScaleMagnitudeReference(float) { lossyScaleMagnitudeReference = 1; }

}  // namespace tomo
