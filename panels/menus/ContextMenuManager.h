#pragma once
// The bottom toggle menus that step set-ups drive: each menu is a strip of buttons made once per
// id from the style templates "ContextMenu" and "ContextMenuToggleBtn" (or built plainly when the
// style has none), hidden until shown. One menu is shown at a time; menus fade in and out over
// 0.3 s through the canvas group on their root (at once without one). A click selects its button
// and tells the menu's listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"

namespace eng {
struct Template;
}

namespace tomo {

class ContextMenuToggleElement;

// One button of a toggle menu: the button object's name and its label.
struct ToggleMenuButtonSpec {
    TOMO_RECORD(ToggleMenuButtonSpec)
    std::string id;
    std::string text;

    ToggleMenuButtonSpec() = default;
    ToggleMenuButtonSpec(std::string id_, std::string text_) : id(std::move(id_)), text(std::move(text_)) {}
};

class ContextMenuManager : public eng::Behaviour {
    TOMO_COMPONENT(ContextMenuManager)

    static constexpr const char* objectName = "ContextMenuManager";
    static constexpr const char* menuPrefix = "ContextMenu_";
    static constexpr const char* menuTemplate = "ContextMenu";
    static constexpr const char* buttonTemplate = "ContextMenuToggleBtn";

    using ButtonClickListener = std::function<void(const std::string&)>;

    // Length of every fade, in seconds.
    float totalTweenTime = 0.3f;
    // Id of the menu on screen or fading in ("" for none): the shown menu.
    std::string shownMenu;
    // Id of the menu fading out ("" when no fade-out runs) and of the last one asked to fade in.
    std::string tweeningOff;
    std::string tweeningOn;

    // Makes menu `id` once (later calls with the same id do nothing): "ContextMenu_" + id under the
    // overlay canvas, one button per spec named by its id. The listener, when given, goes with
    // `owner` (when one is given).
    static void CreateToggleGroup(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs,
                                  ButtonClickListener listener, const eng::Object* owner = nullptr);
    // Fades the menu in (fading out the one shown before) with `activeButton` selected. The menu
    // already shown only moves its selection.
    static void ShowToggleGroup(const std::string& id, const std::string& activeButton);
    // Selects `activeButton`, only while the menu is the one shown.
    static void ResetToggleGroup(const std::string& id, const std::string& activeButton);
    // Fades the menu out when it is the one shown; never makes a manager.
    static void HideMenu(const std::string& id);

    // The scene's manager when there is one (makes nothing).
    static ContextMenuManager* Existing();
    // The scene's manager, made on first use under the interface initialiser's object.
    static ContextMenuManager& Instance();
    // The menu's object; null for an id never created.
    eng::SceneObject* Menu(const std::string& id) const;
    // The ids of the menus, in id order.
    std::vector<std::string> MenuIds() const;
    // The button ids of a menu, in order.
    std::vector<std::string> ButtonIds(const std::string& id) const;
    // The id of the first selected button of a menu ("" when none is).
    std::string MarkedButton(const std::string& id) const;
    // The alpha of a menu's canvas group (1 without one, -1 for an unknown menu).
    float MenuAlpha(const std::string& id) const;
    // What a click on the first button of that id does.
    void Click(const std::string& id, const std::string& buttonId);
    // What a click on the menu's button at `index` does: it alone is selected, then the menu's
    // listener is told its id.
    void ButtonOnToggleMenuWasClicked(const std::string& id, size_t index);

    std::string DebugState() const override;

private:
    struct Button {
        std::string id;
        eng::Ref<ContextMenuToggleElement> element;
        bool selected = false;
    };
    struct MenuState {
        eng::Ref<eng::SceneObject> root;
        std::vector<Button> buttons;
        eng::Event<std::string> clicked;
    };
    void Initialize();
    MenuState* Find(const std::string& id);
    const MenuState* Find(const std::string& id) const;
    void CreateToggle(const std::string& id, MenuState& menu, const std::vector<ToggleMenuButtonSpec>& specs);
    eng::SceneObject* MakeRoot(const std::string& id);
    eng::SceneObject* MakeButton(eng::SceneObject* content, const ToggleMenuButtonSpec& spec);
    void ShowToggle(const std::string& id, const std::string& activeButton);
    void HideCurrent();
    void MenuOutImmediate();
    static void Select(MenuState& menu, const std::string& buttonId);
    static void SetAlpha(eng::SceneObject* menu, float alpha);
    eng::Routine TweenMenuIn();
    eng::Routine TweenMenuOut();

    std::shared_ptr<const eng::Template> contextMenuPrefab_, defaultToggleBtn_;
    std::map<std::string, std::unique_ptr<MenuState>> menus_;
};

}  // namespace tomo
