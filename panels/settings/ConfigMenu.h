#pragma once
// The settings menu: a full-screen overlay built from the style template "ConfigMenu" and wired
// by the names of its parts. It leads home, saves or loads a class file, shows About or the user
// form, quits, and changes the language, the window size or full screen (each confirmed, then
// the scene reloads) and the on-screen controls (at once). One per scene, made on first use.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/settings/ResolutionOffer.h"

namespace eng {
struct Template;
}

namespace tomo {

class ConfigMenu : public eng::Behaviour {
    TOMO_COMPONENT(ConfigMenu)
    static constexpr const char* objectName = "ConfigMenu";

    std::shared_ptr<const eng::Template> configMenuPrefab;
    eng::Ref<eng::SceneObject> configMenu;
    eng::Ref<eng::SceneObject> profileWindow;
    eng::Ref<eng::Toggle> currentLanguageToggle;
    eng::Ref<eng::Toggle> fullscreenToggle;
    std::array<int, 7> screenWidths = kScreenWidths;
    std::array<int, 7> screenHeights = kScreenHeights;

    // The scene's menu when one was made, else null (makes none).
    static ConfigMenu* instance();
    // The scene's menu, made and built on first use under the interface initialiser's object.
    static ConfigMenu& Instance();

    static void ShowConfigMenu();
    static void HideConfigMenu();
    static bool IsShowingMenu();
    // While the menu is shown, draws it over interface made after it was opened (the on-screen
    // controls it turns on are made on first need).
    static void KeepOnTop();
    static void ToggleConfigMenu();
    static void UserRequestedToQuit();
    static void UserRequestedProfile();
    static void ShowAboutPanel();
    bool IsShown() const;

    // The confirmation steps, reachable for the dialogs' buttons.
    void LanguageSetTo(int chosen, eng::Toggle* checkbox);
    void ConfirmLanguageChange(int chosen);
    void CancelLanguageChange(eng::Toggle* checkbox);
    void UserSelectedResolution(bool selected, eng::Toggle* toggle, int width, int height);
    void ConfirmResolutionChange(int width, int height);
    void UserToggledFullscreen(bool fullscreen);
    void ConfirmFullscreenChange(bool fullscreen);

    // What the sections show on the current platform.
    static bool OffersResolutions();
    static bool OffersQuit();

private:
    void Build();
    void Wire(eng::SceneObject* part);
    void AddClick(eng::SceneObject* part, void (*action)());
    void LanguageSelectionSetup(eng::SceneObject* panel);
    void ResolultionSelectionSetup(eng::SceneObject* panel);
    void ControlsSelectionSetup(eng::SceneObject* panel);
    void SetLanguageIcon(eng::SceneObject* part);
    void Confirm(const char* title, const char* text, std::function<void()> ok, std::function<void()> cancel);
    eng::Routine Settle();
};

}  // namespace tomo
