#include "panels/settings/ConfigMenu.h"

#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ConfigMenu, eng::Behaviour)

ConfigMenu* ConfigMenu::instance() { return eng::FindOrCreate<ConfigMenu>({}); }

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
