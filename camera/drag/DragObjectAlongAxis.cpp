/*
 * Supplies the planes for two kinds of axis dragger and moves the first kind to a fraction of its
 * range, at once or by a glide. The glide is a named routine that interpolates from the place held
 * when MoveTowards was called. StopGlide ends it by that name, for a press, a drag, a restore or a
 * new MoveTowards.
 */
#include "camera/drag/DragObjectAlongAxis.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "shell/Math3d.h"

namespace tomo {

TOMO_REGISTER(DragObjectAlongAxis, AxisDragger, fields(moveAloneTimeScale, timeToWaitBeforeMoveAlone),
              methods(MoveToImmediatly, MoveTowards, SetMoveAloneTimeScale, SetWaitBeforeMoveAloneTime))
TOMO_REGISTER(DragObjectBetweenObjects, AxisDragger)

namespace {
const eng::Name kGlide("Glide");
}

eng::Vector3 DragObjectAlongAxis::PlanePoint(eng::Vector3 c) const {
    eng::Vector3 p = transform()->position();
    return Math3d::ProjectQintoAB(c, p, p + axis());
}

// Perpendicular to the axis, so the plane contains the whole line. For the x axis through the
// origin and a camera at (4, 3, 0), the nearest point is (4, 0, 0) and the normal (0, 3, 0).
eng::Vector3 DragObjectAlongAxis::PlaneNormal(eng::Vector3 c) const { return c - PlanePoint(c); }

eng::Vector2 DragObjectAlongAxis::PointerScreen(eng::Vector2) const {
    eng::Vector3 m = eng::Input::mousePosition();
    return {m.x, m.y};
}

void DragObjectAlongAxis::MoveToImmediatly(float perc) {
    Init();
    if (limited()) transform()->SetPosition(AtFraction(perc));
}

void DragObjectAlongAxis::MoveTowards(float perc) {
    Init();
    if (!limited()) return;
    currentMoveTargetInit = transform()->position();
    currentMoveTargetPos = AtFraction(perc);
    // Must come before the flag is set, because StopGlide clears it.
    StopGlide();
    gliding_ = true;
    StartRoutine(Glide(), kGlide);
}

void DragObjectAlongAxis::StopGlide() {
    StopRoutine(kGlide);
    gliding_ = false;
}

eng::Routine DragObjectAlongAxis::Glide() {
    co_await eng::Seconds(timeToWaitBeforeMoveAlone);
    float f = 0;
    co_await eng::NextFrame();
    for (;;) {
        // A glide lasts 1 / moveAloneTimeScale seconds after the wait: 0.5 takes two seconds. At
        // zero it never arrives and runs until stopped.
        f += eng::Time::deltaTime() * moveAloneTimeScale;
        if (f >= 1) break;
        transform()->SetPosition(currentMoveTargetInit + (currentMoveTargetPos - currentMoveTargetInit) * f);
        co_await eng::NextFrame();
    }
    transform()->SetPosition(currentMoveTargetPos);
    gliding_ = false;
}

std::string DragObjectAlongAxis::DebugState() const {
    return AxisDragger::DebugState() + (gliding_ ? " gliding" : "");
}

// The camera's position with its part along the axis removed, measured from the world origin.
eng::Vector3 DragObjectBetweenObjects::PlaneNormal(eng::Vector3 c) const {
    // Normalized again because the object's scale may have stretched the axis. For the z axis and
    // a camera at (1, 2, 9) the result is (1, 2, 0).
    eng::Vector3 u = axis().normalized();
    return c - u * eng::Vector3::Dot(c, u);
}

}  // namespace tomo
