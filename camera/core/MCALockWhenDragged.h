#pragma once
// Locks the camera while its object is pressed or dragged, through an MCALockCamera of the same
// object (added when missing). A press on the collider ("WasClicked") or a panel drag's start
// locks; every way a press can end unlocks: "MouseUp" (released over the collider), "DragEnd" (a
// drag released anywhere), "SingleClick" (a tap, which sends no "MouseUp" when released off the
// collider) and a panel drag's end.
#include "engine/core/objects/Component.h"

namespace tomo {

class MCALockCamera;

class MCALockWhenDragged : public eng::Behaviour {
    TOMO_COMPONENT(MCALockWhenDragged)

    eng::Ref<MCALockCamera> locker;

    void WasClicked() { SetLocked(true); }
    void OnDragStart() { SetLocked(true); }
    void MouseUp() { SetLocked(false); }
    void DragEnd() { SetLocked(false); }
    void SingleClick() { SetLocked(false); }
    void OnDragEnd() { SetLocked(false); }

protected:
    void Awake() override;
    // A press cut short by disabling or removing this component must not hold the camera.
    void OnDisable() override { SetLocked(false); }

private:
    void SetLocked(bool locked);
};

}  // namespace tomo
