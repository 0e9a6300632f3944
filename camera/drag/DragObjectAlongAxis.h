#pragma once
// Slides its object along one axis under the pointer, within the range, on a plane through the
// axis point nearest the camera. Code and scene bindings can also put the object at a fraction
// of its range, at once or by a timed glide that a press or a drag on the object stops.
//
// An unlimited range has no fractions: MoveToImmediatly and MoveTowards leave the object alone.
#include "camera/drag/AxisDragger.h"
#include "engine/core/routines/Routine.h"

namespace tomo {

class DragObjectAlongAxis : public AxisDragger {
    TOMO_COMPONENT(DragObjectAlongAxis)

    float moveAloneTimeScale = 1;
    float timeToWaitBeforeMoveAlone = 0;
    // The glide's start and end.
    eng::Vector3 currentMoveTargetInit, currentMoveTargetPos;

    void MoveToImmediatly(float perc);
    void MoveTowards(float perc);
    void SetMoveAloneTimeScale(float scale) { moveAloneTimeScale = scale; }
    void SetWaitBeforeMoveAloneTime(float time) { timeToWaitBeforeMoveAlone = time; }
    bool gliding() const { return gliding_; }
    std::string DebugState() const override;

protected:
    eng::Vector3 PlaneNormal(eng::Vector3 c) const override;
    eng::Vector3 PlanePoint(eng::Vector3 c) const override;
    // The current mouse position; the message's position is not used.
    eng::Vector2 PointerScreen(eng::Vector2 carried) const override;
    void OnPointer() override { StopGlide(); }

private:
    eng::Vector3 AtFraction(float perc) const { return minPos + (maxPos - minPos) * perc; }
    eng::Routine Glide();
    void StopGlide();

    bool gliding_ = false;
};

// Slides its object along one axis under the pointer, within the range, on a plane through the
// object whose normal is the camera's position without its part along the axis.
class DragObjectBetweenObjects : public AxisDragger {
    TOMO_COMPONENT(DragObjectBetweenObjects)

protected:
    eng::Vector3 PlaneNormal(eng::Vector3 c) const override;
    eng::Vector3 PlanePoint(eng::Vector3) const override { return transform()->position(); }
    // The position the message carries.
    eng::Vector2 PointerScreen(eng::Vector2 carried) const override { return carried; }
};

}  // namespace tomo
