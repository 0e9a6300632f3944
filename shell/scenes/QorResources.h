#pragma once
// Every resource read of the system: the packed resources first, then the current context
// bundle of the bundle manager.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Resources.h"
#include "shell/scenes/QorAssetBundleManager.h"

namespace tomo {

class QorResources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    // Shared: held across frames, it outlives a change of sources.
    static std::shared_ptr<const eng::Template> LoadTemplate(std::string_view path);
    // A resource of a registered kind (textures, sprites, materials...).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if (auto r = eng::Resources::Load<T>(path)) return r;
        return QorAssetBundleManager::Instance().LoadFromContext<T>(path);
    }
};

}  // namespace tomo
