/*
 * Sets up its menu once, however often Start runs, and looks the display name up through
 * LanguageManager at each call, storing nothing.
 */
#include "objects/MODisplayName.h"

#include "engine/core/TypeBuilder.h"
#include "shell/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(MODisplayName, MOMenuBehaviour, fields(termDictionary, termID))

void MODisplayName::Start() {
    if (initialized) return;
    initialized = true;
    Init();
    SetupMenu({}, nullptr, false);
}

std::string MODisplayName::GetDisplayName() const {
    return LanguageManager::GetMessage(termDictionary, termID, "Translation");
}

}  // namespace tomo
