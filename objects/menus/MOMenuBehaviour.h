#pragma once
// Base of the model-object behaviours that add a submenu of buttons to their object's menu
// (transparency, highlights, cut view, view modes, display name, information panel). A derived
// behaviour runs Init(), makes its buttons with CreateButton() and then runs SetupMenu().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "objects/menus/MOMenu.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tomo {

class MOMenuBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(MOMenuBehaviour)

    // When cleared, the behaviour adds no submenu and no buttons.
    bool interactable = true;

    // The behaviour's submenu and its component (none before SetupMenu or without a submenu).
    eng::SceneObject* menuObject() const { return myMenuGO.get(); }
    MOMenu* menu() const { return myMenu.get(); }

protected:
    // Loads the shared button and submenu templates of the current style when not loaded yet,
    // and starts a new empty `buttons` list.
    void Init();
    // A copy of the style's "MOMenuButton" named `name`, appended to `buttons`: its button runs
    // `onClick`; its MOMenuButton shows `iconSprite` (a style sprite name; empty keeps the
    // template's icon) tinted `iconTint`. Null when the style has no button template.
    eng::SceneObject* CreateButton(const std::string& name, std::function<void()> onClick,
                                   const std::string& iconSprite = {}, eng::Color iconTint = eng::Color::white);
    // Builds the behaviour's submenu (or only the object's menu manager) and registers it.
    // `openMenuSprite` is a style sprite name (empty: the template's icon).
    void SetupMenu(const std::string& openMenuSprite, eng::SceneObject* menuGO, bool addMenu);

    std::vector<eng::Ref<eng::SceneObject>> buttons;

    // The rectangle that received the buttons at the last SetupMenu.
    eng::Ref<eng::RectTransform> myButtonsParent;

private:
    void PlaceMenu(eng::SceneObject* menuGO, const std::string& openMenuSprite);

    eng::Ref<MOMenu> myMenu;
    eng::Ref<eng::SceneObject> myMenuGO;
};

}  // namespace tomo
