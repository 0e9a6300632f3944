#pragma once
// A scene with a plain overlay canvas, the sample book's object-menu templates and icons and its
// information window, a menu behaviour for tests (MenuProbe: one button per entry of
// `buttonNames`, counting clicks), and helpers to reach an object's holder and submenus.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "objects/info/MOInfoWindowManager.h"
#include "objects/menus/MOMenu.h"
#include "objects/menus/MOMenuBehaviour.h"
#include "objects/menus/MOMenuManager.h"
#include "objects/menus/MOVerticalMenuHandler.h"
#include "shell/interface/CanvasManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

class MenuProbe : public MOMenuBehaviour {
    TOMO_COMPONENT(MenuProbe)

    std::vector<std::string> buttonNames{"Probe_A", "Probe_B"};
    std::string openMenuSprite;
    eng::SceneObject* customMenu = nullptr;
    bool addMenu = true;
    int clicks = 0;

    void Build() {
        Init();
        for (const auto& n : buttonNames) CreateButton(n, [this] { ++clicks; }, "More", eng::Color::red);
        SetupMenu(openMenuSprite, customMenu, addMenu);
    }
    const std::vector<eng::Ref<eng::SceneObject>>& madeButtons() const { return buttons; }
};

class MenuTest : public ShellTest {
protected:
    static constexpr const char* kTemplates[] = {"MOMenuButton", "HorizontaMOMenu", "SingleButtonMOMenu",
                                                 "VerticalMOMenuHolder", "MOInfoPanel"};
    static constexpr const char* kIcons[] = {"Alpha", "Cutted", "ObjectCutted", "IconObject", "ChangeView",
                                             "ShowView1", "ShowView2", "ShowView3", "More", "MenuIcon",
                                             "MenuButtonBackground"};

    MenuTest() {
        Resource("Style-Default/OverlayCanvas.tpl.json", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Resource("Style-Default/EventSystem.tpl.json", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        for (const char* name : kTemplates) FromBook(std::string(name) + ".tpl.json");
        for (const char* name : kIcons) FromBook(std::string(name) + ".png");
        eng::Resources::SetRoot(resources());
    }
    void FromBook(const std::string& file) {
        const auto to = resources() / "Style-Default" / file;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(eng::test::SourceDir() / "books/sample/resources/Style-Default" / file, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A model object with one built probe per name in `probes` (each probe's buttons as given).
    eng::SceneObject* Model(const std::string& name, int probes = 1) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        for (int i = 0; i < probes; ++i) o->AddComponent<MenuProbe>()->Build();
        return o;
    }
    static MOMenuManager* Manager(eng::SceneObject* o) { return o->GetComponent<MOMenuManager>(); }
    static MOVerticalMenuHandler* Handler(eng::SceneObject* o) { return o->GetComponent<MOVerticalMenuHandler>(); }
    static eng::SceneObject* Holder(eng::SceneObject* o) { return Handler(o)->holder(); }
    static eng::CanvasGroup* Group(eng::SceneObject* o) { return Holder(o)->GetComponent<eng::CanvasGroup>(); }
    static eng::SceneObject* Part(eng::SceneObject* o, const char* name) {
        return Holder(o)->FindDescendant(name, true);
    }
    static MOMenu* Submenu(eng::SceneObject* o, size_t i) { return Handler(o)->menus().at(i).get(); }
    // The scale of the first button of a submenu's "ButtonsHolder".
    static float ButtonScale(MOMenu* menu) {
        eng::SceneObject* holder = menu->gameObject()->FindDescendant("ButtonsHolder", true);
        return holder->GetChild(0)->transform()->localScale().x;
    }
    // Shows an information panel of `o` in the scene's window; `hidden` counts the window's reports.
    static void ShowInfoOf(eng::SceneObject* o, int& hidden) {
        MOInfoWindowManager::ShowInfo(o->name, std::nullopt, {}, {o->id(), "test", [&hidden] { ++hidden; }});
    }
    static bool InfoShown() { return !MOInfoWindowManager::GetCurrWindowID().empty(); }
    // Shows the object's holder and runs the fade to its end.
    void ShowAndSettle(eng::SceneObject* o) {
        Manager(o)->ToggleMenusShowing(true);
        Frames(30);
    }
};

}  // namespace tomo::test
