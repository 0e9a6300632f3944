/*
 * Switches the listed objects to the current mark's goActive, acting on the first pass and then
 * only when that value changes.
 */
#include "objects/tracks/placement/ActiveObjectsControl.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ActiveControlMark, TweenMark, fields(goActive))
TOMO_REGISTER(ActiveObjectsControl, Tween, fields(marks, childrenToControl))

void ActiveObjectsControl::Calculate() {
    const ActiveControlMark* m = mark();
    // lastPassValue counts only after a first pass. While the value stays the same, objects
    // switched elsewhere are not forced back.
    if (!m || (firstPassDone && m->goActive == lastPassValue)) return;
    for (auto& child : childrenToControl)
        if (eng::SceneObject* o = child.get()) o->SetActive(m->goActive);
    firstPassDone = true;
    lastPassValue = m->goActive;
}

}  // namespace tomo
