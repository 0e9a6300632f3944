#pragma once
// The bottom toggle menus that step set-ups drive: each menu is a row of toggle buttons made
// once per id, hidden until shown; one menu is shown at a time. A click marks its button and
// tells the menu's listener. Menus appear and go at once (no slide).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace eng {
class Toggle;
}

namespace tomo {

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

    using ButtonClickListener = std::function<void(const std::string&)>;

    // Id of the menu shown ("" for none).
    std::string shownMenu;

    // Makes menu `id` once (later calls with the same id do nothing): "ContextMenu_" + id under the
    // overlay canvas, one toggle per spec named by its id. The listener, when given, goes with
    // `owner` (when one is given).
    static void CreateToggleGroup(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs,
                                  ButtonClickListener listener, const eng::Object* owner = nullptr);
    // Shows the menu (hiding the one shown before) with `activeButton` marked.
    static void ShowToggleGroup(const std::string& id, const std::string& activeButton);
    // Marks `activeButton`, only while the menu is the one shown.
    static void ResetToggleGroup(const std::string& id, const std::string& activeButton);
    // Hides the menu when it is the one shown.
    static void HideMenu(const std::string& id);

    // The scene's manager when there is one (makes nothing).
    static ContextMenuManager* Existing();
    // The menu's object; null for an id never created.
    eng::SceneObject* Menu(const std::string& id) const;
    // The id of the marked button of a menu ("" when none is).
    std::string MarkedButton(const std::string& id) const;
    // What a click on the button does (also reached by pointer clicks on the toggles).
    void Click(const std::string& id, const std::string& buttonId);

    std::string DebugState() const override;

private:
    struct MenuState {
        eng::Ref<eng::SceneObject> root;
        std::vector<std::pair<std::string, eng::Ref<eng::Toggle>>> buttons;
        eng::Event<std::string> clicked;
    };
    static ContextMenuManager& Make();
    MenuState* Find(const std::string& id);
    void Build(const std::string& id, MenuState& menu, const std::vector<ToggleMenuButtonSpec>& specs);
    static void Mark(MenuState& menu, const std::string& buttonId);
    static bool Known(ContextMenuManager* m, const std::string& id);

    std::map<std::string, std::unique_ptr<MenuState>> menus_;
};

}  // namespace tomo
