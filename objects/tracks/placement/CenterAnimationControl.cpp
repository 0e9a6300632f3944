/*
 * Slides the track's own object along a straight line from startPos to endPos by the deviation of
 * the current mark; Prepare captures that object before Begin can apply a first mark.
 */
#include "objects/tracks/placement/CenterAnimationControl.h"

#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnimateCenterMark, TweenMark, fields(startPos, endPos))
TOMO_REGISTER(CenterAnimationControl, Tween, fields(marks))

bool CenterAnimationControl::Prepare() {
    objectCenter = gameObject();
    return true;
}

void CenterAnimationControl::Calculate() {
    const AnimateCenterMark* m = mark();
    eng::SceneObject* center = objectCenter.get();
    if (!m || !center) return;
    center->transform()->SetPosition(m->startPos + (m->endPos - m->startPos) * DeviationOf(*m));
}

}  // namespace tomo
