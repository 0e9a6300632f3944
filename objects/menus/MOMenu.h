#pragma once
// A submenu of an object's menu: a toggle in the object's menu holder that opens a row of buttons
// (MOMenuHorizontal) or acts on its own (MOMenuSingleButton).
#include "engine/core/objects/Component.h"

namespace tomo {

class MOMenuManager;

class MOMenu : public eng::Behaviour {
    TOMO_COMPONENT(MOMenu)

    virtual bool IsShowing() = 0;
    virtual void SetManager(MOMenuManager* manager) = 0;
    // Opens (true) or closes the submenu; the root toggle's value changes call it.
    virtual void ToggleButtonsShowing(bool showing) = 0;
};

}  // namespace tomo
