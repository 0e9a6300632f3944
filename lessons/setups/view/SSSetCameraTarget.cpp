#include "lessons/setups/view/SSSetCameraTarget.h"

#include "annotation/AnnotationManagerMk2.h"
#include "camera/selection/MCTGDefault.h"
#include "camera/core/MCam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "objects/menus/MOMenuManager.h"

namespace tomo {

TOMO_REGISTER(SSSetCameraTarget, StepSetupObj,
              fields(target, targetCam, snapTo, centre, instantMove, snapEvenIfAlreadySelected),
              methods(EnterStep, ExitStep))

void SSSetCameraTarget::EnterStep() {
    if (AnnotationManagerMk2* annotations = AnnotationManagerMk2::instance()) annotations->EndEdit(true);
    eng::SceneObject* selected = target.get();
    if (!centre && !snapTo && selected)
        if (auto* setup = selected->GetComponent<MCTGDefault>()) {
            if (eng::Transform* c = setup->center.get()) centre = c->gameObject();
            snapTo = setup->cameraPosition;
        }
    MCam* cam = MCam::GetInstance(targetCam);
    if (!cam) return;
    if (cam->GetSelectedTargetObject() == selected && !snapEvenIfAlreadySelected) {
        // The camera stays; the target's menu shows again as on a selection.
        if (auto* menus = selected ? selected->GetComponent<MOMenuManager>() : nullptr) menus->Selected(cam);
        return;
    }
    cam->UnSelect();
    if (!centre) centre = selected;
    if (instantMove) {
        bool wasLocked = cam->isLocked();
        cam->ForceUnlock();
        if (eng::Transform* snap = snapTo.get()) cam->MoveTo(snap->position(), false);
        cam->LookAt(centre.get(), false);
        if (wasLocked) cam->LockInteraction();
    }
    cam->Select(selected);
}

}  // namespace tomo
