/*
 * Finds the zoom bar object through the lesson interface at each entry and deactivates its first
 * child, keeping a ref so that leaving reactivates the object that was hidden.
 */
#include "lessons/setups/view/SSHideZoomBar.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

TOMO_REGISTER(SSHideZoomBar, StepSetupObj, methods(EnterStep, ExitStep))

void SSHideZoomBar::EnterStep() {
    LessonInterface* init = interface_hooks::HasInstance() ? interface_hooks::Instance() : nullptr;
    eng::SceneObject* slider = init ? init->GetZoomBar() : nullptr;
    std::vector<eng::SceneObject*> children = slider ? slider->children() : std::vector<eng::SceneObject*>{};
    // A missing interface, a missing slider and a slider without children all give an empty list,
    // so this one test covers the three.
    if (children.empty()) {
        if (!warned_) eng::Log::Warning("SSHideZoomBar on " + gameObject()->name + ": no zoom bar to hide");
        warned_ = true;
        return;
    }
    zoomBar = children.front();
    zoomBar->SetActive(false);
}

void SSHideZoomBar::ExitStep() {
    if (eng::SceneObject* bar = zoomBar.get()) bar->SetActive(true);
}

}  // namespace tomo
