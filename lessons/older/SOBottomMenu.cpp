/*
 * Ties a toggle menu, keyed by the object's name, to a step's opening and closing. Opening and
 * clicking both end in the virtual MenuItemClicked, where the generic kind switches its objects.
 */
#include "lessons/older/SOBottomMenu.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SOBottomMenu, SOBase, fields(configs), methods(MenuItemClicked))
TOMO_REGISTER(SOBottomMenuGeneric, SOBottomMenu, fields(objs))

void SOBottomMenu::MakeMenu() {
    ContextMenuManager::CreateToggleGroup(
        name(), configs, [this](const std::string& id) { MenuItemClicked(id); }, this);
}

void SOBottomMenu::OnStart() {
    // Without buttons there is no first id to mark, so nothing is shown.
    if (configs.empty()) return;
    MakeMenu();
    const std::string first = configs.front().id;
    ContextMenuManager::ShowToggleGroup(name(), first);
    MenuItemClicked(first);
}

void SOBottomMenu::OnEnd() { ContextMenuManager::HideMenu(name()); }

void SOBottomMenuGeneric::MenuItemClicked(const std::string& btnId) {
    // Loops over a copy, so that callbacks set off by SetActive may change `objs`. An id that
    // matches no object hides them all.
    const std::vector<eng::Ref<eng::SceneObject>> list = objs;
    for (const auto& ref : list)
        if (eng::SceneObject* o = ref.get()) o->SetActive(o->name == btnId);
}

}  // namespace tomo
