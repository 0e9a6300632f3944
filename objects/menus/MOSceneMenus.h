#pragma once
// The scene's registry of object menus ("MOSceneMenus"): opening one object's menu closes the
// menus of every other object that was ever shown in this scene.
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class MOMenuHandler;

class MOSceneMenus : public eng::Behaviour {
    TOMO_COMPONENT(MOSceneMenus)

    // The scene's registry, made on first use.
    static MOSceneMenus* Instance();
    static MOSceneMenus* instance() { return Instance(); }

    // Registers `menu` when new, then closes every other registered holder, in registration order.
    static void OpeningObjectMenu(MOMenuHandler* menu);

    const std::vector<eng::Ref<MOMenuHandler>>& registered() const { return menus; }

private:
    std::vector<eng::Ref<MOMenuHandler>> menus;
};

}  // namespace tomo
