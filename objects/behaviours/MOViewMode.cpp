/*
 * Builds one menu button per entry of views and starts in mode 0. ShowMode first switches off the
 * objects of all modes, then switches on those of the chosen one. Last it asks the camera to
 * select the mode's object, if there is one.
 */
#include "objects/behaviours/MOViewMode.h"

#include <string>

#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOSetActive.h"

namespace tomo {

TOMO_REGISTER(MOViewMode, MOMenuBehaviour, fields(fatherObject, views), methods(ShowMode))

namespace {
const eng::Color kViewButtonTint{0.215f, 0.419f, 0.6f, 1.0f};
}

void MOViewMode::Awake() {
    if (eng::SceneObject* father = fatherObject.get()) father->SetActive(true);
    Init();
    for (size_t i = 0; i < views.size(); ++i) {
        // Captured by value, since i changes with the loop; index 0 goes with the name ShowView1.
        const int mode = static_cast<int>(i);
        CreateButton("Select View", [this, mode] { ShowMode(mode); }, "ShowView" + std::to_string(i + 1),
                     kViewButtonTint);
    }
    SetupMenu("ChangeView", nullptr, true);
    ShowMode(0);
}

void MOViewMode::ShowMode(int groupId) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With no views,
    // the call from Awake ends here.
    if (groupId < 0 || static_cast<size_t>(groupId) >= views.size()) {
        eng::Log::Warning("MOViewMode: " + gameObject()->name + " has no view mode " + std::to_string(groupId));
        return;
    }
    // A copy: activating objects runs their callbacks, which may change the modes.
    const std::vector<ViewMode> modes = views;
    for (const ViewMode& mode : modes) SetAllActive(mode.otherActives, false);
    const ViewMode& view = modes[static_cast<size_t>(groupId)];
    // Switching on comes last, so an object shared by several modes ends up active.
    SetAllActive(view.otherActives, true);
    // A mode without an object to select keeps the camera's selection, as the view-mode set-up does.
    eng::SceneObject* toSelect = view.ToSelect.get();
    if (!toSelect) return;
    MCam* cam = MCam::GetInstance();
    if (!cam) {
        eng::Log::Warning("MOViewMode: no camera controller to select view mode " + std::to_string(groupId) +
                          " of " + gameObject()->name);
        return;
    }
    cam->Select(toSelect);
}

}  // namespace tomo
