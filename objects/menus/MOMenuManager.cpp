/*
 * Makes the object's menu handler on demand and passes menu calls on to it. The first AddMenu or
 * InitializeMenus runs Initialize, which adds the handler and sets it up before any menu reaches
 * it. Until then, or with a type other than Vertical, the remaining calls find no handler and do
 * nothing.
 */
#include "objects/menus/MOMenuManager.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/menus/MOVerticalMenuHandler.h"

namespace tomo {

TOMO_REGISTER(MOMenuManager, MCTargetBehaviour, fields(type), methods(InitializeMenus))

void MOMenuManager::Initialize() {
    if (initialized) return;
    // Set before the type test, so `type` counts only on the first call; changing it later adds no
    // handler.
    initialized = true;
    if (type != MenuType::Vertical) return;
    auto* handler = gameObject()->AddComponent<MOVerticalMenuHandler>();
    myHandler = handler;
    handler->Initialize();
}

void MOMenuManager::Selected(MCam*) { ToggleMenusShowing(true); }
void MOMenuManager::Unselected(MCam*) { ToggleMenusShowing(false); }

void MOMenuManager::AddMenu(MOMenu* menu) {
    Initialize();
    if (MOMenuHandler* h = myHandler.get()) h->AddMenu(menu);
}

void MOMenuManager::InitializeMenus() { Initialize(); }

void MOMenuManager::MenuBeingOpened(MOMenu* menu) {
    if (MOMenuHandler* h = myHandler.get()) h->MenuBeingOpened(menu);
}

void MOMenuManager::ToggleMenusShowing(bool show) {
    if (MOMenuHandler* h = myHandler.get()) h->ToggleMenusShowing(show);
}

void MOMenuManager::ToggleMenusShowing() {
    if (MOMenuHandler* h = myHandler.get()) h->ToggleMenusShowing();
}

}  // namespace tomo
