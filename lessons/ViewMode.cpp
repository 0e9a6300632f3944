/*
 * Registers the four stored fields of a view mode, leaving out the run-time id, and looks its
 * label up afresh on each call.
 */
#include "lessons/ViewMode.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(ViewMode, void, fields(menuName, dictionaryFileName, ToSelect, otherActives))

std::string ViewMode::usingName() const {
    return LanguageManager::GetMessage(dictionaryFileName, menuName, "Translation");
}

}  // namespace tomo
