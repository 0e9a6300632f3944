#include "objects/menus/MOSceneMenus.h"

#include <algorithm>

#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/menus/MOMenuHandler.h"

namespace tomo {

TOMO_REGISTER(MOSceneMenus, eng::Behaviour)

MOSceneMenus* MOSceneMenus::Instance() {
    return eng::FindOrCreate<MOSceneMenus>({.objectName = "MOSceneMenus", .create = true});
}

void MOSceneMenus::OpeningObjectMenu(MOMenuHandler* menu) {
    MOSceneMenus* self = Instance();
    auto& list = self->menus;
    // Holders of destroyed objects leave the list.
    std::erase_if(list, [](const eng::Ref<MOMenuHandler>& m) { return !m; });
    if (std::none_of(list.begin(), list.end(), [menu](const auto& m) { return m.get() == menu; }))
        list.emplace_back(menu);
    // A holder's closing may reach back into the registry, so walk a copy.
    const auto others = list;
    for (const auto& ref : others)
        if (MOMenuHandler* other = ref.get(); other && other != menu) other->CloseMenus();
}

}  // namespace tomo
