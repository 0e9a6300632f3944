/*
 * Sets up the object's menu once and gives its vertical menu handler, if that is the handler in
 * use, a callback for the translated name.
 */
#include "objects/behaviours/MODisplayName.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/menus/MOMenuManager.h"
#include "objects/menus/MOVerticalMenuHandler.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(MODisplayName, MOMenuBehaviour, fields(termDictionary, termID))

void MODisplayName::Awake() {
    if (initialized) return;
    initialized = true;
    Init();
    SetupMenu({}, nullptr, false);
    ShowOnMenu();
}

void MODisplayName::ShowOnMenu() {
    auto* manager = GetComponent<MOMenuManager>();
    auto* holder = manager ? dynamic_cast<MOVerticalMenuHandler*>(manager->handler()) : nullptr;
    if (!holder) return;
    // The name is looked up at each call instead of stored, so it follows the termID of the
    // moment; a reference that no longer resolves gives an empty string.
    holder->SetDisplayNameSource([self = eng::Ref<MODisplayName>(this)] {
        const MODisplayName* name = self.get();
        return name ? name->GetDisplayName() : std::string();
    });
}

std::string MODisplayName::GetDisplayName() const {
    return LanguageManager::GetMessage(termDictionary, termID, "Translation");
}

}  // namespace tomo
