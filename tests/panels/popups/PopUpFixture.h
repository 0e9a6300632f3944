#pragma once
// The side panel's scene "Lab" with a small top bar, the sample book's pop-up templates and
// sprites, and helpers writing the scene's trigger file and texts.
#include <filesystem>
#include <string>

#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/Graphic.h"
#include "objects/menus/MOMenuButton.h"
#include "panels/bars/TopMenu.h"
#include "panels/popups/PopUpHandler.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {

class PopUpTest : public PanelTest {
protected:
    PopUpTest() {
        Style("TopMenu", R"({"name": "Bar", "transform": {"type": "RectTransform"},
            "children": [{"name": "BtnsHolder", "transform": {"type": "RectTransform"}}]})");
        for (const char* name : {"PopUp.tpl.json", "PopUpBtn.tpl.json", "PopUpTip.png", "PopUpPedagogical.png",
                                 "DiveBtn.png", "AnchorBtn.png", "PeekBtn.png", "MenuButtonBackground.png"})
            CopyFromBook("Style-Default/" + std::string(name));
        CopyFromBook("Images/Sun.png");
        eng::Screen::SetSize(1280, 720);
        // The panel's set-up made a bar before its template was written.
        if (TopMenu* bar = TopMenu::Existing()) eng::DestroyImmediate(bar->gameObject());
    }
    void CopyFromBook(const std::string& file) {
        std::filesystem::create_directories((resources() / file).parent_path());
        std::filesystem::copy_file(eng::test::SourceDir() / "books/sample/resources" / file, resources() / file,
                                   std::filesystem::copy_options::overwrite_existing);
        eng::Resources::SetRoot(resources());
    }
    void Triggers(const std::string& xml) { Resource("Translation/PopUpTriggersLab.xml", xml); }
    // Messages of the scene's trigger texts, in English.
    void Texts(const std::vector<std::pair<std::string, std::string>>& messages) {
        std::string xml = "<messages v=\"1\">";
        for (const auto& [id, text] : messages)
            xml += "<message id=\"" + id + "\"><language type=\"EN\">" + text + "</language></message>";
        Resource("Translation/PopUpTriggersTextLab.xml", xml + "</messages>");
    }
    PopUpTriggerManager& Manager() { return *PopUpTriggerManager::instance(); }
    PopUpHandler* Window() { return Manager().popUpHandler.get(); }
    bool Shown(eng::SceneObject* button) { return button && button->activeSelf(); }
    // The sprite name the button's icon shows ("DiveBtn"), empty without one.
    std::string Icon(eng::SceneObject* button) {
        auto* look = button->GetComponent<MOMenuButton>();
        std::string sprite = look && look->icon ? look->icon->sprite : "";
        return sprite.substr(sprite.rfind('/') + 1);
    }
};

}  // namespace tomo::test
