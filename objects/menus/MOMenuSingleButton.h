#pragma once
// A submenu that is only its toggle (the information toggle): it has no buttons to show.
#include "objects/menus/MOMenu.h"

namespace tomo {

class MOMenuSingleButton : public MOMenu {
    TOMO_COMPONENT(MOMenuSingleButton)

    bool IsShowing() override { return false; }
    void SetManager(MOMenuManager*) override {}
    void ToggleButtonsShowing(bool) override {}
};

}  // namespace tomo
