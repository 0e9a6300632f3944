/*
 * Drives two test menus through ContextMenuManager from the keyboard. Update looks through a table
 * of keys while Left Shift is held and runs the action of a key reported as down. The menus have
 * to be made with C first: showing an unknown id only logs an error.
 */
#include "panels/menus/ContextMenuManagerUser.h"

#include <vector>

#include "camera/core/DeveloperKeys.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/menus/ContextMenuManager.h"

namespace tomo {

TOMO_REGISTER(ContextMenuManagerUser, eng::Behaviour, methods(CreateMenus))

namespace {

// An empty prefix gives the ids "1" to "5", the prefix "s" gives "s1" to "s5". The actions below
// select "3" and "s1" by these ids, so the two must be changed together.
std::vector<ToggleMenuButtonSpec> Numbered(const std::string& idPrefix, const std::string& labelPrefix) {
    std::vector<ToggleMenuButtonSpec> specs;
    for (int i = 1; i <= 5; ++i) specs.emplace_back(idPrefix + std::to_string(i), labelPrefix + std::to_string(i));
    return specs;
}

struct KeyAction {
    eng::KeyCode key;
    void (*run)(ContextMenuManagerUser&);
};

const KeyAction kActions[] = {
    {eng::KeyCode::C, [](ContextMenuManagerUser& u) { u.CreateMenus(); }},
    {eng::KeyCode::Q, [](ContextMenuManagerUser&) { ContextMenuManager::ShowToggleGroup(ContextMenuManagerUser::firstMenu, "3"); }},
    {eng::KeyCode::W, [](ContextMenuManagerUser&) { ContextMenuManager::ShowToggleGroup(ContextMenuManagerUser::secondMenu, "s1"); }},
    {eng::KeyCode::H,
     [](ContextMenuManagerUser&) {
         // HideMenu ignores a menu that is not the one shown, so both can be asked without
         // checking.
         ContextMenuManager::HideMenu(ContextMenuManagerUser::firstMenu);
         ContextMenuManager::HideMenu(ContextMenuManagerUser::secondMenu);
     }},
};

}  // namespace

void ContextMenuManagerUser::CreateMenus() {
    // Shared by both menus, which is why the second has its own id prefix: the log then tells them
    // apart.
    auto clicked = [this](const std::string& id) { MenuItemClicked(id); };
    ContextMenuManager::CreateToggleGroup(firstMenu, Numbered("", "Btn "), clicked, this);
    ContextMenuManager::CreateToggleGroup(secondMenu, Numbered("s", "Other one "), clicked, this);
}

void ContextMenuManagerUser::MenuItemClicked(const std::string& btnId) {
    eng::Log::Info("My button " + btnId + " was clicked");
}

void ContextMenuManagerUser::Update() {
    if (!DeveloperKeys::Active() || !eng::Input::GetKey(eng::KeyCode::LeftShift)) return;
    for (const KeyAction& a : kActions)
        if (DeveloperKeys::Down(a.key)) a.run(*this);
}

}  // namespace tomo
