/*
 * Polls the panel's share and passes the remaining area to the main controller's MCSViewPort,
 * which Start adds if there is none.
 */
#include "camera/viewports/MCamViewportControl.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

TOMO_REGISTER(MCamViewportControl, eng::Behaviour, fields(targetCamera, lastProp))

void MCamViewportControl::Start() {
    if (targetCamera) return;
    MCam* main = MCam::GetInstance();
    if (!main) return;
    targetCamera = main->GetComponent<MCSViewPort>();
    if (!targetCamera) targetCamera = main->gameObject()->AddComponent<MCSViewPort>();
}

void MCamViewportControl::LateUpdate() { ApplyShare(interface_hooks::SidePanelShare()); }

void MCamViewportControl::ApplyShare(float share) {
    // With the default `lastProp` of 0, a panel closed from the start leaves the scene's viewport
    // untouched.
    if (share == lastProp) return;
    lastProp = share;
    if (!targetCamera) return;
    // A share of 0.3 leaves the upper 0.7 in the vertical layout and the right 0.7 otherwise.
    if (interface_hooks::IsVertical())
        targetCamera->SetProp({1, 1 - share}, {0, share});
    else
        targetCamera->SetProp({1 - share, 1}, {share, 0});
}

}  // namespace tomo
