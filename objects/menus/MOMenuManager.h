#pragma once
// The menu of one model object: made by the first menu behaviour of the object, shown while the
// camera holds the object as its target.
#include "camera/core/MCTargetBehaviour.h"
#include "engine/core/types/Type.h"
#include "objects/menus/MOMenuHandler.h"

namespace tomo {

class MOMenu;

class MOMenuManager : public MCTargetBehaviour {
    TOMO_COMPONENT(MOMenuManager)

    // `Radial` has no holder: a manager of that type shows no menu.
    enum class MenuType { Vertical = 0, Radial = 1 };
    MenuType type = MenuType::Vertical;

    // Among the first target behaviours to react to a selection.
    int Priority() override { return 0; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

    void AddMenu(MOMenu* menu);
    void InitializeMenus();
    void MenuBeingOpened(MOMenu* menu);
    void ToggleMenusShowing(bool show);
    void ToggleMenusShowing();

    MOMenuHandler* handler() const { return myHandler.get(); }
    bool isInitialized() const { return initialized; }

private:
    void Initialize();

    eng::Ref<MOMenuHandler> myHandler;
    bool initialized = false;
};

TOMO_ENUM(MOMenuManager::MenuType, Vertical, Radial)

}  // namespace tomo
