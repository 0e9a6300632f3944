#pragma once
// Prepared view modes of a model object: each mode shows its own objects and has the camera
// select its object; one button per mode in the object menu.
#include <vector>

#include "lessons/ViewMode.h"
#include "objects/menus/MOMenu.h"  // MOMenuBehaviour::menu() reads an MOMenu reference inline
#include "objects/menus/MOMenuBehaviour.h"

namespace tomo {

class MOViewMode : public MOMenuBehaviour {
    TOMO_COMPONENT(MOViewMode)

    // Activated on creation.
    eng::Ref<eng::SceneObject> fatherObject;
    // Only ToSelect and otherActives are used here.
    std::vector<ViewMode> views;

    // Hides every mode's objects, shows those of mode `groupId` and selects its object on the
    // default camera controller. An index outside the list changes nothing.
    void ShowMode(int groupId);

protected:
    void Awake() override;
};

}  // namespace tomo
