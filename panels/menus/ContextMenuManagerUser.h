#pragma once
// A developer aid for the bottom toggle menus: with Left Shift held, C makes two menus of five
// buttons, Q and W show them, H hides both. The keys act only in development builds and never
// while a text field has the keyboard.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class ContextMenuManagerUser : public eng::Behaviour {
    TOMO_COMPONENT(ContextMenuManagerUser)

    static constexpr const char* firstMenu = "MenuID1";
    static constexpr const char* secondMenu = "MenuID2";

    void CreateMenus();
    void MenuItemClicked(const std::string& btnId);

protected:
    void Update() override;
};

}  // namespace tomo
