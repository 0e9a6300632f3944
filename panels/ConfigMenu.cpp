#include "panels/ConfigMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ConfigMenu, eng::Behaviour)

eng::Ref<ConfigMenu> ConfigMenu::cached;

ConfigMenu* ConfigMenu::instance() {
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<ConfigMenu>(true);
    return cached.get();
}

// The menu is its object's first child, so the component keeps running while it is hidden.
bool ConfigMenu::IsShown() const {
    eng::SceneObject* body = gameObject()->childCount() ? gameObject()->GetChild(0) : nullptr;
    return body && body->activeSelf();
}

void ConfigMenu::ToggleConfigMenu() {
    ConfigMenu* m = instance();
    if (!m || !m->gameObject()->childCount()) return;
    m->gameObject()->GetChild(0)->SetActive(!m->IsShown());
}

}  // namespace tomo
