/*
 * Builds a behaviour's buttons and submenu from style templates and hooks them into the object's
 * menu manager. Buttons are first created directly under the overlay canvas and collected in a
 * list; SetupMenu later moves them into the submenu's button holder. Init must therefore come
 * before the buttons, and the buttons before SetupMenu, since it moves only those already listed.
 * The submenu is handed to the manager last, once its contents are in place.
 */
#include "objects/menus/MOMenuBehaviour.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "objects/menus/MOMenu.h"
#include "objects/menus/MOMenuButton.h"
#include "objects/menus/MOMenuManager.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(MOMenuBehaviour, eng::Behaviour, fields(interactable))

namespace {

// The button and submenu templates every menu behaviour copies, kept for the engine and
// reloaded when the style changes (or when a template was missing at the last look).
struct MOMenuTemplates {
    bool loaded = false;
    StyleManager::Style style = StyleManager::Style::Default;
    std::shared_ptr<const eng::Template> button;
    std::shared_ptr<const eng::Template> submenu;
};

// Looks the templates up again when the style differs from the remembered one or either template
// is missing, so a failed lookup is retried on the next call.
MOMenuTemplates& Templates() {
    auto& t = eng::Subsystem<MOMenuTemplates>();
    const StyleManager::Style style = StyleManager::currentStyle();
    if (t.loaded && t.style == style && t.button && t.submenu) return t;
    t.loaded = true;
    t.style = style;
    t.button = StyleManager::GetTemplate("MOMenuButton");
    t.submenu = StyleManager::GetTemplate("HorizontaMOMenu");
    return t;
}

// Every image named "MenuIconImg" below the submenu's root shows the sprite.
void ShowMenuIcon(eng::SceneObject* menu, const std::string& spritePath) {
    // The walk starts at the children, so an image on the root itself keeps its sprite even if the
    // root bears that name.
    for (eng::SceneObject* child : menu->children())
        child->Walk([&](eng::SceneObject* o) {
            if (o->name == "MenuIconImg")
                if (auto* image = o->GetComponent<eng::Image>()) image->sprite = spritePath;
            return true;
        });
}

}  // namespace

void MOMenuBehaviour::Init() {
    Templates();
    buttons.clear();
}

eng::SceneObject* MOMenuBehaviour::CreateButton(const std::string& name, std::function<void()> onClick,
                                                const std::string& iconSprite, eng::Color iconTint) {
    const auto& t = Templates().button;
    if (!t) {
        eng::Log::Warning("No style template MOMenuButton; " + this->name() + " has no button " + name);
        return nullptr;
    }
    eng::SceneObject* button = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
    if (!button) return nullptr;
    button->name = name;
    // Listed before the click and icon are set up, so SetupMenu can move or destroy the button
    // even if it lacks those components.
    buttons.emplace_back(button);
    // The listener is attached with this behaviour as its owner; a button without a click action
    // gets none.
    if (auto* b = button->GetComponentInChildren<eng::Button>(true); b && onClick)
        b->onClick.AddListener(this, std::move(onClick));
    if (auto* menuButton = button->GetComponent<MOMenuButton>()) {
        if (!iconSprite.empty()) menuButton->SetIconSprite(iconSprite);
        menuButton->SetIconColor(iconTint);
    }
    return button;
}

void MOMenuBehaviour::SetupMenu(const std::string& openMenuSprite, eng::SceneObject* menuGO, bool addMenu) {
    // CreateButton does not look at this flag, so buttons may already exist under the canvas and
    // have to be destroyed here. Returning now also means that no manager is added on this
    // behaviour's account.
    if (!interactable) {
        for (const auto& ref : buttons)
            if (eng::SceneObject* button = ref.get()) eng::Destroy(button);
        buttons.clear();
        return;
    }
    if (addMenu) {
        // A submenu supplied by the caller is used as it is; the template is copied only when none
        // was given.
        if (!menuGO) {
            const auto& t = Templates().submenu;
            if (t) menuGO = eng::Instantiate(*t, nullptr, false);
            else eng::Log::Warning("No style template HorizontaMOMenu; " + name() + " adds no submenu");
        }
        myMenuGO = menuGO;
        if (menuGO) PlaceMenu(menuGO, openMenuSprite);
    }
    // The manager sits on the same object as the behaviour, so several menu behaviours on one
    // object share it, and the first to need it adds it.
    MOMenuManager* manager = GetComponent<MOMenuManager>();
    if (!manager) manager = gameObject()->AddComponent<MOMenuManager>();
    if (addMenu) {
        eng::SceneObject* menuObject = myMenuGO.get();
        MOMenu* menu = menuObject ? menuObject->GetComponent<MOMenu>() : nullptr;
        myMenu = menu;
        if (menu) {
            // PlaceMenu has already run by now: MOMenuHorizontal gathers the holder's children
            // when it receives its manager, so buttons moved in later would be missing from its
            // animation.
            menu->SetManager(manager);
            manager->AddMenu(menu);
            return;
        }
        if (menuObject) eng::Log::Warning(menuObject->name + " has no MOMenu; it is not added to the object's menu");
    }
    // Reached when no submenu was wanted or no usable one was obtained; the manager's menus are
    // still initialised.
    manager->InitializeMenus();
}

void MOMenuBehaviour::PlaceMenu(eng::SceneObject* menuGO, const std::string& openMenuSprite) {
    menuGO->name = name() + " - ObjectMenu";
    menuGO->SetParent(CanvasManager::GetOverlayCanvasGO(), false);
    eng::SceneObject* holder = menuGO->FindDescendant("ButtonsHolder", true, true);
    // Without a "ButtonsHolder" descendant the buttons go directly under the submenu's root.
    eng::SceneObject* buttonsParent = holder ? holder : menuGO;
    myButtonsParent = eng::RectTransform::Of(buttonsParent);
    if (!openMenuSprite.empty()) ShowMenuIcon(menuGO, MOMenuButton::ResolveSprite(openMenuSprite));
    for (const auto& ref : buttons)
        if (eng::SceneObject* button = ref.get()) button->SetParent(buttonsParent, false);
}

}  // namespace tomo
