/*
 * Looks a path up in the engine's packed resources and asks the bundle manager's current context
 * only when that gives nothing, so a packed resource hides a bundled one at the same path.
 */
#include "shell/scenes/QorResources.h"

namespace tomo {

std::optional<std::string> QorResources::LoadText(std::string_view path) {
    // The test is on the optional and not on its content, so an empty packed text still counts as
    // found.
    if (auto text = eng::Resources::LoadText(path)) return text;
    return QorAssetBundleManager::Instance().LoadTextFromContext(path);
}

std::shared_ptr<const eng::Template> QorResources::LoadTemplate(std::string_view path) {
    if (auto t = eng::Resources::LoadTemplate(path)) return t;
    return QorAssetBundleManager::Instance().LoadTemplateFromContext(path);
}

}  // namespace tomo
