/*
 * Finds or creates the window's manager, and closes the window by deactivating it, notifying the
 * listener and switching off the active children of the holder.
 */
#include "objects/MOInfoWindowManager.h"

#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <utility>
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tomo {

TOMO_REGISTER(MOInfoWindowManager, eng::Behaviour, fields(titleText))

MOInfoWindowManager* MOInfoWindowManager::Instance() {
    return eng::FindOrCreate<MOInfoWindowManager>({.objectName = "MOInfoWindowManager", .create = true});
}

void MOInfoWindowManager::HideWindow() {
    // Looked up without `create`, so hiding never makes a manager.
    auto* manager = eng::FindOrCreate<MOInfoWindowManager>({.objectName = "MOInfoWindowManager"});
    if (manager) manager->Hide();
}

void MOInfoWindowManager::Hide() {
    if (eng::SceneObject* window = infoWindow.get()) window->SetActive(false);
    // The listener is emptied before it is called, so one that hides the window again is not
    // called twice.
    if (auto listener = std::exchange(currListener, nullptr)) listener();
    currID.clear();
    if (eng::RectTransform* holder = infoHolder.get())
        for (eng::SceneObject* child : holder->gameObject()->children())
            if (child->activeSelf()) child->SetActive(false);
}

}  // namespace tomo
