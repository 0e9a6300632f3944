#pragma once
// Step-object hooks with a bottom toggle menu named after their object: opening the step shows
// it with the first button marked (and acts as if that button was clicked), closing hides it.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "lessons/older/SOBase.h"
#include "panels/menus/ContextMenuManager.h"

namespace tomo {

class SOBottomMenu : public SOBase {
    TOMO_COMPONENT(SOBottomMenu)

    std::vector<ToggleMenuButtonSpec> configs;

    void OnStart() override;
    void OnEnd() override;
    // What a click on a button of the menu does (nothing here).
    virtual void MenuItemClicked(const std::string& btnId) { (void)btnId; }

protected:
    void Start() override { MakeMenu(); }

private:
    // Once per menu id; also on opening, so a step opened before the first frame has its menu.
    void MakeMenu();
};

// Shows, of its objects, the one named like the clicked button and hides the others.
class SOBottomMenuGeneric : public SOBottomMenu {
    TOMO_COMPONENT(SOBottomMenuGeneric)

    std::vector<eng::Ref<eng::SceneObject>> objs;

    void MenuItemClicked(const std::string& btnId) override;
};

}  // namespace tomo
