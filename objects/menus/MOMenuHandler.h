#pragma once
// The holder of one object's submenus, shown while the object is selected.
#include "engine/core/objects/Component.h"

namespace tomo {

class MOMenu;

class MOMenuHandler : public eng::Behaviour {
    TOMO_COMPONENT(MOMenuHandler)

    virtual void Initialize() = 0;
    virtual void AddMenu(MOMenu* menu) = 0;
    // A submenu is opening: its siblings close.
    virtual void MenuBeingOpened(MOMenu* menu) = 0;
    // Hides a shown holder, shows a hidden one.
    virtual void ToggleMenusShowing() = 0;
    virtual void ToggleMenusShowing(bool show) = 0;
    // Hides the holder (and the information window) when it is shown.
    virtual void CloseMenus() = 0;
};

}  // namespace tomo
