/*
 * Keeps track of the scene's content panel and of the share of the screen it is set to cover. The
 * static calls share one cached reference, which is looked up again once it no longer resolves. A
 * panel made by StartUp begins locked, so UnlockPanel has to run before Show or Hide can change
 * the share.
 */
#include "panels/ContentMenu.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "shell/InterfaceInitializer.h"
#include "shell/StyleManager.h"

namespace tomo {

TOMO_REGISTER(ContentMenu, eng::Behaviour, fields(locked, autoOpenLocked, share, knowMoreHolder))

eng::Ref<ContentMenu> ContentMenu::cached;

ContentMenu* ContentMenu::Find() {
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<ContentMenu>(true);
    return cached.get();
}

void ContentMenu::StartUp() {
    if (Find()) return;
    eng::SceneObject* managers = eng::SceneObject::Find("Managers");
    eng::SceneObject* panel = nullptr;
    if (const eng::Template* t = StyleManager::GetTemplate(objectName))
        panel = eng::Instantiate(*t, managers, false);
    else
        panel = eng::SceneObject::Create(objectName, managers);
    panel->name = objectName;
    ContentMenu* menu = panel->GetComponent<ContentMenu>();
    // A component that came with the template is kept with its other fields, such as
    // knowMoreHolder; only locked and share are reset.
    if (!menu) menu = panel->AddComponent<ContentMenu>();
    menu->locked = true;
    menu->share = 0;
    cached = menu;
}

ContentMenu& ContentMenu::instance() {
    if (!Find()) StartUp();
    return *cached.get();
}

// Without a panel in the scene these do nothing; only the share's reader makes one.
void ContentMenu::UnlockPanel() {
    if (ContentMenu* m = Find()) m->locked = false;
}

void ContentMenu::Show() {
    ContentMenu* m = Find();
    // A share of 0.1 or more counts as open already, so a panel at 0.5 is not pulled back to
    // defaultShare.
    if (!m || m->locked || m->autoOpenLocked || m->share >= 0.1f) return;
    m->share = defaultShare;
}

void ContentMenu::Hide() {
    ContentMenu* m = Find();
    if (!m || m->locked || m->autoOpenLocked) return;
    m->share = 0;
}

bool ContentMenu::IsShowing() {
    ContentMenu* m = Find();
    return m && m->share > 0.02f;
}

float ContentMenu::GetShowingPercentage() { return instance().share; }

void ContentMenu::RemoveKnowMoreContent() {
    if (InterfaceInitializer::isVertical()) return;
    ContentMenu* m = Find();
    eng::SceneObject* holder = m ? m->knowMoreHolder.get() : nullptr;
    if (!holder) return;
    while (holder->childCount() > 0) {
        eng::SceneObject* child = holder->GetChild(0);
        child->SetActive(false);
        // Detaching lowers childCount at once, so the loop ends whenever Destroy takes effect.
        child->SetParent(nullptr, false);
        eng::Destroy(child);
    }
}

}  // namespace tomo
