/*
 * Lends one window to many panels by moving their widgets under a shared holder and switching them
 * on and off. The static calls find the scene's manager and pass the work to Show or Hide. Both
 * keep three things in step: which widgets are active, which listener belongs to the shown panel,
 * and the current id. A panel that loses the window is told through its listener, whether another
 * panel took over or the window was closed.
 */
#include "objects/info/MOInfoWindowManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(MOInfoWindowManager, eng::Behaviour, fields(titleText))

namespace {

constexpr std::string_view kObjectName = "MOInfoWindowManager";

// Looks the manager up without asking for one to be created, so hiding does not build a window
// just to close it.
MOInfoWindowManager* Existing() { return eng::FindOrCreate<MOInfoWindowManager>({.objectName = kObjectName}); }

// Compares by scene object, because the holder lists its children as objects while the content
// holds their rects. References that no longer resolve match nothing.
bool Contains(const std::vector<eng::Ref<eng::RectTransform>>& content, const eng::SceneObject* object) {
    return std::any_of(content.begin(), content.end(), [object](const eng::Ref<eng::RectTransform>& r) {
        const eng::RectTransform* rect = r.get();
        return rect && rect->gameObject() == object;
    });
}

}  // namespace

// The owner is looked up by id before the call, since the function may use an owner that has since
// been destroyed.
void MOInfoWindowManager::HideWindowListener::Notify() const {
    if (call && eng::Object::Find(owner)) call();
}

MOInfoWindowManager* MOInfoWindowManager::Instance() {
    return eng::FindOrCreate<MOInfoWindowManager>({.objectName = kObjectName, .create = true});
}

void MOInfoWindowManager::ShowInfo(const std::string& id, const std::optional<std::string>& title,
                                   const std::vector<eng::Ref<eng::RectTransform>>& content,
                                   HideWindowListener listener) {
    if (auto* manager = Instance()) manager->Show(id, title, content, std::move(listener));
}

void MOInfoWindowManager::HideWindow() {
    if (auto* manager = Existing()) manager->Hide();
}

// Goes through Instance, so calling it early creates the manager and its hidden window.
void MOInfoWindowManager::ChangeCurrentTitle(const std::string& newTitle) {
    auto* manager = Instance();
    if (eng::Text* text = manager ? manager->titleText.get() : nullptr) text->SetText(newTitle);
}

std::string MOInfoWindowManager::GetCurrWindowID() {
    auto* manager = Instance();
    return manager ? manager->currID : std::string();
}

eng::SceneObject* MOInfoWindowManager::window() const { return infoWindow.get(); }
eng::RectTransform* MOInfoWindowManager::contentHolder() const { return infoHolder.get(); }

void MOInfoWindowManager::Awake() { BuildWindow(); }

// Copies the style's window onto the overlay canvas and finds its parts by name. Each part is
// optional: without "TitleText" titles are dropped, without "ContentHolder" no widgets are placed.
// The window starts inactive until the first Show.
void MOInfoWindowManager::BuildWindow() {
    windowTemplate = StyleManager::GetTemplate("MOInfoPanel");
    eng::SceneObject* window =
        windowTemplate ? eng::Instantiate(*windowTemplate, CanvasManager::GetOverlayCanvasGO(), false) : nullptr;
    if (!window) {
        eng::Log::Warning("[MOInfoWindowManager] The style has no \"MOInfoPanel\" template: no information window");
        // The manager lives on without a window; Show and Hide still track the id and notify
        // listeners.
        return;
    }
    window->name = "MOInfoWindow";
    infoWindow = window;
    if (eng::SceneObject* title = window->FindDescendant("TitleText")) titleText = title->GetComponent<eng::Text>();
    if (eng::SceneObject* holder = window->FindDescendant("ContentHolder")) infoHolder = eng::RectTransform::Of(holder);
    eng::SceneObject* close = window->FindDescendant("CloseBtn");
    if (auto* button = close ? close->GetComponent<eng::Button>() : nullptr)
        button->onClick.AddListener(this, [] { HideWindow(); });
    window->SetActive(false);
}

void MOInfoWindowManager::Show(const std::string& id, const std::optional<std::string>& title,
                               const std::vector<eng::Ref<eng::RectTransform>>& content,
                               HideWindowListener listener) {
    // No title keeps the current text, while an empty string given as title clears it.
    if (eng::Text* text = titleText.get(); text && title) text->SetText(*title);
    if (eng::RectTransform* holder = infoHolder.get()) {
        eng::SceneObject* holderObject = holder->gameObject();
        for (const auto& ref : content) {
            eng::RectTransform* rect = ref.get();
            if (!rect) continue;
            eng::SceneObject* widget = rect->gameObject();
            // Widgets move into the holder on their first showing and stay there, so a later Show
            // only has to activate them.
            if (widget->parent() != holderObject) widget->SetParent(holderObject, false);
            widget->SetActive(true);
        }
        // Whatever else sits in the holder, including widgets dropped from this panel's content,
        // is switched off.
        for (eng::SceneObject* child : holderObject->children())
            if (!Contains(content, child)) child->SetActive(false);
    }
    // The new listener is in place before the old one is called, so a call back into the manager
    // cannot notify the old one twice. When panel B replaces A, A is told; when A is shown again
    // with more content, SameAs holds and A's toggle stays on.
    HideWindowListener previous = std::exchange(currListener, std::move(listener));
    if (previous && !previous.SameAs(currListener)) previous.Notify();
    if (eng::SceneObject* window = infoWindow.get()) window->SetActive(true);
    // Set last, so during the notification GetCurrWindowID still gives the previous panel's id.
    currID = id;
}

void MOInfoWindowManager::Hide() {
    if (eng::SceneObject* window = infoWindow.get()) window->SetActive(false);
    // Emptying the stored listener first means a second Hide notifies nobody. The id is cleared
    // afterwards, so the listener can still read which panel was hidden.
    if (HideWindowListener listener = std::exchange(currListener, {})) listener.Notify();
    currID.clear();
    // The widgets stay in the holder, inactive, ready for their panel's next Show.
    if (eng::RectTransform* holder = infoHolder.get())
        for (eng::SceneObject* child : holder->gameObject()->children())
            if (child->activeSelf()) child->SetActive(false);
}

}  // namespace tomo
