/*
 * Builds the settings menu once, hides it, and from then on only shows and hides that same object.
 * Build copies the style template onto the overlay canvas and passes its parts to Wire, which
 * attaches behaviour by object name. The static entry points go through Instance, so the first of
 * them to run makes the menu; KeepOnTop is the exception and leaves things alone when there is
 * none. Showing takes two steps, because the menu stays transparent until Settle has forced a
 * layout pass.
 */
#include "panels/settings/ConfigMenu.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "shell/AnnotationState.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(ConfigMenu, eng::Behaviour)

namespace {

constexpr int kMainMenuBuildIndex = 1;

// How a named part of the template is wired.
using Wiring = void (*)(ConfigMenu&, eng::SceneObject*);
struct NamedPart {
    std::string_view name;
    Wiring wire;
};

eng::Button* ButtonOf(eng::SceneObject* part) { return part->GetComponent<eng::Button>(); }

}  // namespace

// Looked up by type: the built menu carries the same object name.
ConfigMenu* ConfigMenu::instance() { return eng::FindOrCreate<ConfigMenu>({}); }

// The manager and the built menu are separate objects: this one holds the component, while the
// visible menu lives on the overlay canvas. Only the manager is moved under the interface object,
// and it stays where it was created when there is no such object.
ConfigMenu& ConfigMenu::Instance() {
    if (ConfigMenu* live = instance()) return *live;
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName);
    ConfigMenu* menu = o->AddComponent<ConfigMenu>();
    eng::RememberInstance(menu);
    menu->Build();
    if (LessonInterface* init = interface_hooks::Instance()) o->SetParent(init->InterfaceObject());
    return *menu;
}

// Without the template configMenu stays null, and showing or hiding does nothing. The manager
// still exists then, so later calls to Instance find it and do not try to build again.
void ConfigMenu::Build() {
    configMenuPrefab = StyleManager::GetTemplate("ConfigMenu");
    if (!configMenuPrefab) {
        eng::Log::Warning("No style template ConfigMenu: the lesson has no settings menu");
        return;
    }
    eng::SceneObject* menu = eng::Instantiate(*configMenuPrefab, CanvasManager::GetOverlayCanvasGO(), false);
    if (!menu) return;
    menu->name = objectName;
    configMenu = menu;
    // Parts are found through their RectTransform, so a named object without one is not wired.
    for (auto* rect : menu->GetComponentsInChildren<eng::RectTransform>(true)) Wire(rect->gameObject());
    menu->SetActive(false);
}

// Takes a plain function pointer, so the actions passed in cannot capture anything and must reach
// the menu through static methods. A part without a button is skipped.
void ConfigMenu::AddClick(eng::SceneObject* part, void (*action)()) {
    if (eng::Button* b = ButtonOf(part)) b->onClick.AddListener(this, action);
}

// Names must match exactly, and a part whose name is not in the table is left as the template made
// it. Renaming an object in the template therefore silently disconnects it.
void ConfigMenu::Wire(eng::SceneObject* part) {
    static constexpr NamedPart kParts[] = {
        {"SectionBackBtn", [](ConfigMenu& m, eng::SceneObject* p) { m.AddClick(p, HideConfigMenu); }},
        {"SectionMainIndex",
         [](ConfigMenu& m, eng::SceneObject* p) { m.AddClick(p, [] { QorSceneManager::LoadScene(kMainMenuBuildIndex); }); }},
        {"SectionSave",
         [](ConfigMenu& m, eng::SceneObject* p) {
             m.AddClick(p, [] {
                 annotation_state::SaveToFile();
                 HideConfigMenu();
             });
         }},
        {"SectionLoad",
         [](ConfigMenu& m, eng::SceneObject* p) {
             m.AddClick(p, [] {
                 annotation_state::LoadFromFile();
                 HideConfigMenu();
             });
         }},
        {"SectionAbout", [](ConfigMenu& m, eng::SceneObject* p) { m.AddClick(p, ShowAboutPanel); }},
        {"SectionProfile", [](ConfigMenu& m, eng::SceneObject* p) { m.AddClick(p, UserRequestedProfile); }},
        {"SectionQuitApp",
         [](ConfigMenu& m, eng::SceneObject* p) {
             // The click is attached even when the part is hidden, so hiding is all that differs
             // on a platform without a quit entry.
             if (!OffersQuit()) p->SetActive(false);
             m.AddClick(p, UserRequestedToQuit);
         }},
        {"LanguageIcon", [](ConfigMenu& m, eng::SceneObject* p) { m.SetLanguageIcon(p); }},
        {"SectionLanguageSelection",
         [](ConfigMenu&, eng::SceneObject* p) {
             // With a single language there is nothing to choose: this hides the section, and the
             // entry below skips filling the list.
             if (GlobalSettings::supportedLanguages().size() <= 1) p->SetActive(false);
         }},
        {"LanguageSelection",
         [](ConfigMenu& m, eng::SceneObject* p) {
             if (GlobalSettings::supportedLanguages().size() > 1) m.LanguageSelectionSetup(p);
         }},
        {"SectionResolutionSelection",
         [](ConfigMenu&, eng::SceneObject* p) {
             if (!OffersResolutions()) p->SetActive(false);
         }},
        {"ResolutionSelection",
         [](ConfigMenu& m, eng::SceneObject* p) {
             if (OffersResolutions()) m.ResolultionSelectionSetup(p);
         }},
        {"ControlsConfigure", [](ConfigMenu& m, eng::SceneObject* p) { m.ControlsSelectionSetup(p); }},
    };
    for (const auto& named : kParts)
        if (part->name == named.name) named.wire(*this, part);
}

void ConfigMenu::SetLanguageIcon(eng::SceneObject* part) {
    // Language index 2, for example, uses the sprite "Lang2".
    if (auto* image = part->GetComponent<eng::Image>())
        image->sprite = StyleManager::GetSpritePath("Lang" + std::to_string(GlobalSettings::languageIndex()));
}

// Elsewhere the section is hidden and its choices are never set up.
bool ConfigMenu::OffersResolutions() {
    std::string platform = eng::Device::platform();
    return platform == "Windows" || platform == "macOS";
}

bool ConfigMenu::OffersQuit() { return eng::Device::platform() != "iOS"; }

bool ConfigMenu::IsShown() const { return configMenu && configMenu->activeInHierarchy(); }

void ConfigMenu::ShowConfigMenu() {
    ConfigMenu& m = Instance();
    eng::SceneObject* menu = m.configMenu.get();
    if (!menu) return;
    // Transparent first, so the layout before the rebuild is not seen; Settle sets the alpha back
    // to 1.
    if (auto* group = menu->GetComponent<eng::CanvasGroup>()) group->alpha = 0;
    menu->SetActive(true);
    // The last sibling is drawn over the others on the canvas.
    menu->transform()->SetAsLastSibling();
    m.StartRoutine(m.Settle());
}

// A width change forces the menu's layout to rebuild; it shows once that is done.
eng::Routine ConfigMenu::Settle() {
    auto* rect = configMenu ? dynamic_cast<eng::RectTransform*>(configMenu->transform()) : nullptr;
    if (!rect) co_return;
    float width = rect->rect().width;
    // The size has to differ for a rebuild to happen: a width of 400 becomes 402 for one frame and
    // then returns to 400.
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width + 2);
    co_await eng::NextFrame();
    // The menu may have been destroyed during the wait, and rect is a plain pointer into it, so
    // this check must come before rect is used again.
    if (!configMenu) co_return;
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width);
    if (auto* group = configMenu->GetComponent<eng::CanvasGroup>()) group->alpha = 1;
}

void ConfigMenu::HideConfigMenu() {
    if (eng::SceneObject* menu = Instance().configMenu.get()) menu->SetActive(false);
}

// Goes through Instance, so merely asking builds the menu if there is none yet.
bool ConfigMenu::IsShowingMenu() { return Instance().IsShown(); }

void ConfigMenu::KeepOnTop() {
    // Looks up the remembered instance instead of calling Instance, so that keeping the menu on
    // top never creates one.
    ConfigMenu* m = eng::RememberedInstanceOf<ConfigMenu>();
    if (m && m->IsShown()) m->configMenu->transform()->SetAsLastSibling();
}

void ConfigMenu::ToggleConfigMenu() { IsShowingMenu() ? HideConfigMenu() : ShowConfigMenu(); }

void ConfigMenu::UserRequestedToQuit() { eng::Application::Quit(); }

void ConfigMenu::UserRequestedProfile() {
    ConfigMenu& m = Instance();
    // The form is made on the first request and kept, so later requests only activate it again. If
    // the template is missing, nothing is stored and the next request tries once more.
    if (!m.profileWindow) {
        auto form = StyleManager::GetTemplate("UserForm");
        if (!form) {
            eng::Log::Warning("No style template UserForm: no user form to show");
            return;
        }
        eng::SceneObject* o = eng::Instantiate(*form, CanvasManager::GetOverlayCanvasGO(), false);
        if (!o) return;
        o->name = "UserForm";
        m.profileWindow = o;
    }
    m.profileWindow->SetActive(true);
}

void ConfigMenu::ShowAboutPanel() {
    const std::string& raw = GlobalSettings::rawAppName();
    // Macro version 2, micro version 5 and mini version "b" read as "2.5:b" after the translated
    // word and a colon.
    std::string version = LanguageManager::GetMessage("VERSION") + ": " + std::to_string(GlobalSettings::macroVersion) +
                          "." + std::to_string(GlobalSettings::microVersion) + ":" + GlobalSettings::miniVersion;
    // The raw application name is part of the message key: "Demo" looks up "FIELD_Demo" and
    // "DISPLAY_Demo".
    UIMessager::ShowCustomMessage({LanguageManager::GetMessage("AppNames", "FIELD_" + raw, "Translation"),
                                   LanguageManager::GetMessage("AppNames", "DISPLAY_" + raw, "Translation"), version},
                                  {}, "UIMessageAboutPanel");
}

// The title and text are message ids of the "ConfigMenu" translation group, not finished wording.
// Nothing is changed here: the change belongs in ok, and cancel is the place to undo what the
// control already shows.
void ConfigMenu::Confirm(const char* title, const char* text, std::function<void()> ok, std::function<void()> cancel) {
    auto word = [](const char* id) { return LanguageManager::GetMessage("ConfigMenu", id, "Translation"); };
    UIMessager::ShowOkCancel(word(title), word(text), word("CHANGE_CONFIRM_BUTTON"), word("CHANGE_CANCEL_BUTTON"),
                             std::move(ok), std::move(cancel), true);
}

}  // namespace tomo
