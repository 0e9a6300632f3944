#pragma once
// A lesson scene with the sample book's settings menu template, its dialogs and translations,
// on a platform and a display that each test picks.
#include <string>

#include "engine/core/scenes/Scene.h"
#include "engine/device/Device.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/settings/ConfigMenu.h"
#include "shell/messages/UIMHolder.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {

class SettingsTest : public PanelTest {
protected:
    SettingsTest() {
        for (const char* name : {"ConfigMenu", "UserForm", "UIMessageOkCancelBlock", "UIMessageAboutPanel", "Lang0", "Lang1"})
            FromBook("Style-Default/" + std::string(name) + (name[0] == 'L' ? ".png" : ".tpl.json"));
        for (const char* name : {"ConfigMenu", "AppNames", "Default"}) FromBook("Translation/" + std::string(name) + ".xml");
        loads = eng::SceneManager::AddSceneLoaded([this](const eng::Scene&) { ++reloads; });
    }
    ~SettingsTest() override {
        eng::SceneManager::RemoveSceneLoaded(loads);
        eng::Screen::Reset();
    }
    void On(const char* platform, int maxWidth = 1920, int maxHeight = 1080) {
        ASSERT_TRUE(eng::Device::SetPlatform(platform));
        eng::Screen::SetResolutions({{800, 600, 60}, {maxWidth, maxHeight, 60}});
    }
    void Press(const std::string& name) {
        ConfigMenu::ShowConfigMenu();
        Part(name)->GetComponent<eng::Button>()->Press();
    }
    eng::SceneObject* Part(const std::string& name) {
        return ConfigMenu::Instance().configMenu->FindDescendant(name, true, false);
    }
    // A toggle of the menu, shown as the user would reach it.
    eng::Toggle* ToggleOf(const std::string& name) {
        ConfigMenu::ShowConfigMenu();
        eng::SceneObject* o = Part(name);
        return o ? o->GetComponent<eng::Toggle>() : nullptr;
    }
    // The shown OK/cancel dialog's button ("OkButton", "CancelButton"), pressed.
    void Answer(const char* button) {
        auto shown = eng::SceneObject::FindObjectsOfType<UIMHolder>(false);
        ASSERT_EQ(shown.size(), 1u);
        eng::SceneObject* dialog = shown[0]->gameObject();
        dialog->FindDescendant(button, true, false)->GetComponent<eng::Button>()->Press();
        Frames(1);
    }
    // The OK/cancel dialogs showing.
    int Dialogs() {
        return static_cast<int>(eng::SceneObject::FindObjectsOfType<UIMHolder>(false).size());
    }

    int reloads = 0;
    int loads = 0;
};

}  // namespace tomo::test
