/*
 * Prepares an information panel for a model object and keeps its toggle and the shared window in
 * step. Initialize loads the texts once and adds the toggle to the menu; ToggleInfoPanel runs it
 * first, so the panel can be used before Awake. ShowInWindow relies on its callers having run
 * BuildWidgets, since it dereferences contents. The showing flag records whether this panel is on
 * display, and WindowWasHidden resets it when the window reports that it was closed.
 */
#include "objects/info/MOInfoPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(MOInfoPanel, MOMenuBehaviour, fields(objectID, translationFile, messageTarget, allowedMessages),
              methods(ToggleInfoPanel, ToggleOn, ToggleOff, WindowWasHidden))

void MOInfoPanel::Awake() { Initialize(); }

void MOInfoPanel::Initialize() {
    if (wasInitialized) return;
    // Set before the texts are checked, so a failed set-up is not retried; setUp alone tells
    // whether it succeeded.
    wasInitialized = true;
    title = LanguageManager::GetMessage(translationFile, objectID + "_TITLE", "Translation");
    // An objectID of Heart reads the messages Heart_TITLE and Heart_INFO; both must be non-empty.
    const std::string info = LanguageManager::GetMessage(translationFile, objectID + "_INFO", "Translation");
    if (title.empty() || info.empty()) {
        eng::Log::Warning("Imporperly set up MOInfoPanel, disabling self;");
        SetEnabled(false);
        return;
    }
    setUp = true;
    Init();
    MakeInfoToggle();
}

void MOInfoPanel::MakeInfoToggle() {
    auto tmpl = StyleManager::GetTemplate("SingleButtonMOMenu");
    eng::SceneObject* menu = tmpl ? eng::Instantiate(*tmpl) : nullptr;
    if (!menu) {
        eng::Log::Warning("[MOInfoPanel] The style has no \"SingleButtonMOMenu\" template: " + gameObject()->name +
                          " gets no information toggle");
        return;
    }
    infoMenuGO = menu;
    menu->name = "ToggleInfoPanel";
    const std::string more = StyleManager::GetSpritePath("More");
    for (eng::Image* image : menu->GetComponentsInChildren<eng::Image>(true)) {
        // Only the template's image of this name gets the style's icon; the others keep theirs.
        if (image->gameObject()->name != "MenuIconImg") continue;
        image->sprite = more;
        image->color = eng::Color{1, 1, 1, 1};
    }
    if (auto* toggle = menu->GetComponent<eng::Toggle>())
        toggle->onValueChanged.AddListener(this, [this](bool on) { ToggleInfoPanel(on); });
    SetupMenu({}, menu, true);
}

void MOInfoPanel::ToggleInfoPanel(bool show) {
    Initialize();
    // A panel without its texts has disabled itself and shows nothing.
    if (!setUp) return;
    BuildWidgets();
    // Stops repeated requests, among them one set off by WindowWasHidden resetting the toggle,
    // from reaching the window again.
    if (show == showing) return;
    showing = show;
    if (show)
        ShowInWindow(title);
    else
        MOInfoWindowManager::HideWindow();
}

void MOInfoPanel::ToggleOn() {
    if (!showing && enabled()) ToggleInfoPanel(true);
}

void MOInfoPanel::ToggleOff() {
    if (showing) ToggleInfoPanel(false);
}

void MOInfoPanel::WindowWasHidden() {
    // Cleared before the toggle is reset: if that fires the toggle's listener,
    // ToggleInfoPanel(false) finds nothing to change and does not hide the window again.
    showing = false;
    if (eng::Toggle* toggle = InfoToggle()) toggle->SetIsOn(false);
}

eng::Toggle* MOInfoPanel::InfoToggle() const {
    eng::SceneObject* menu = infoMenuGO.get();
    return menu ? menu->GetComponent<eng::Toggle>() : nullptr;
}

void MOInfoPanel::ShowInWindow(const std::optional<std::string>& windowTitle) {
    MOInfoWindowManager::ShowInfo(objectID, windowTitle, *contents, HideListener());
}

MOInfoWindowManager::HideWindowListener MOInfoPanel::HideListener() {
    return {id(), "MOInfoPanel.WindowWasHidden", [this] { WindowWasHidden(); }};
}

eng::RectTransform* MOInfoPanel::GetContentById(const std::string& contentId) {
    BuildWidgets();
    auto it = contentById.find(contentId);
    return it == contentById.end() ? nullptr : it->second.get();
}

// Searches by value, entry by entry, and skips references whose widget is gone; the result is
// empty when none matches.
std::string MOInfoPanel::GetIdOf(const eng::SceneObject* widget) const {
    for (const auto& [id, content] : contentById)
        if (eng::RectTransform* rect = content.get(); rect && rect->gameObject() == widget) return id;
    return {};
}

void MOInfoPanel::AddContentToList(eng::RectTransform* content, const std::optional<std::string>& windowTitle) {
    BuildWidgets();
    contents->emplace_back(content);
    // The window is handed the list again only while this panel is showing; otherwise the addition
    // waits for the next ToggleInfoPanel(true).
    if (showing) ShowInWindow(windowTitle);
}

void MOInfoPanel::RemoveContentFromList(eng::RectTransform* content) {
    BuildWidgets();
    auto& list = *contents;
    auto it = std::find_if(list.begin(), list.end(), [content](const auto& r) { return r.get() == content; });
    // Only the first match leaves the list, and an unknown content is ignored. The widget is not
    // destroyed here, and its entry in contentById stays.
    if (it != list.end()) list.erase(it);
    if (showing) ShowInWindow(std::nullopt);
}

void MOInfoPanel::AddButtonListener(const eng::Object* owner, ClickListener listener) {
    clickListeners.AddListener(owner, std::move(listener));
}

void MOInfoPanel::AddSliderListener(const eng::Object* owner, SliderListener listener) {
    sliderListeners.AddListener(owner, std::move(listener));
}

void MOInfoPanel::AddCheckboxListener(const eng::Object* owner, CheckboxListener listener) {
    checkboxListeners.AddListener(owner, std::move(listener));
}

}  // namespace tomo
