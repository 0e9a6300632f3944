#include "lessons/setups/view/SSSetCameraTarget.h"

#include "camera/core/MCam.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/menus/MOMenuManager.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(SSSetCameraTarget, StepSetupObj,
              fields(target, targetCam, snapTo, centre, instantMove, snapEvenIfAlreadySelected),
              methods(EnterStep, ExitStep))

void SSSetCameraTarget::EnterStep() {
    annotation_state::EndEdit();
    eng::SceneObject* selected = target.get();
    if (!centre && !snapTo && selected)
        if (auto* setup = selected->GetComponent<MCTGDefault>()) {
            if (eng::Transform* c = setup->center.get()) centre = c->gameObject();
            snapTo = setup->cameraPosition;
        }
    // At once, also inside a selection's reaction: the selection made here ends that one, so its
    // later reactions and camera moves do not run.
    if (MCam* cam = MCam::GetInstance(targetCam)) Aim(*cam);
}

void SSSetCameraTarget::Aim(MCam& cam) {
    eng::SceneObject* selected = target.get();
    if (cam.GetSelectedTargetObject() == selected && !snapEvenIfAlreadySelected) {
        // The camera stays; the target's menu shows again as on a selection.
        if (auto* menus = selected ? selected->GetComponent<MOMenuManager>() : nullptr) menus->Selected(&cam);
        return;
    }
    cam.UnSelect();
    if (!centre) centre = selected;
    if (instantMove) Jump(cam);
    cam.Select(selected);
}

void SSSetCameraTarget::Jump(MCam& cam) {
    bool wasLocked = cam.isLocked();
    cam.ForceUnlock();
    if (eng::Transform* snap = snapTo.get()) {
        cam.MoveTo(snap->position(), false);
    } else if (!warnedNoSnap_) {
        warnedNoSnap_ = true;
        eng::Log::Warning("SSSetCameraTarget on " + gameObject()->name + ": instantMove without snapTo, the jump is skipped");
    }
    cam.LookAt(centre.get(), false);
    // Selecting clears every lock again; a lock asserted each frame holds from the next frame.
    if (wasLocked) cam.LockInteraction();
}

std::string SSSetCameraTarget::DebugState() const {
    auto name = [](const eng::SceneObject* o) { return o ? o->name : std::string("-"); };
    const eng::Transform* snap = snapTo.get();
    return "target=" + name(target.get()) + " centre=" + name(centre.get()) +
           " snapTo=" + name(snap ? snap->gameObject() : nullptr) + (instantMove ? " instant" : "");
}

}  // namespace tomo
