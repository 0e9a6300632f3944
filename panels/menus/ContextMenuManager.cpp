/*
 * Keeps one strip of buttons per menu id and switches between strips by fading one in while the
 * last fades out. CreateToggleGroup builds a strip once and leaves it inactive, so a menu has to
 * be created before ShowToggle can bring it up. Two named routines do the fading; tweeningOn and
 * tweeningOff are set before they start, because each routine reads its menu from there, while
 * shownMenu names the menu on screen. A click arrives as menu id and button index, changes the
 * selection and then reaches the menu's listener.
 */
#include "panels/menus/ContextMenuManager.h"

#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/menus/ContextMenuToggleElement.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(ToggleMenuButtonSpec, void, fields(id, text))
TOMO_REGISTER(ContextMenuManager, eng::Behaviour, fields(totalTweenTime, shownMenu, tweeningOff, tweeningOn))

namespace {

// StopRoutine finds a running fade by these names. Each start below is preceded by a stop of the
// same name, so no more than one fade-in and one fade-out run together.
constexpr const char* kFadeIn = "TweenMenuIn";
constexpr const char* kFadeOut = "TweenMenuOut";
// The plain strip made when the style has no templates.
constexpr float kButtonWidth = 160, kButtonHeight = 48, kSpacing = 8, kBottomMargin = 16;

eng::RectTransform* Rect(eng::SceneObject* o) { return eng::RectTransform::Of(o); }

// Null for a null object as well as for one without a canvas group; the fades take a missing group
// to mean that the menu switches at once.
eng::CanvasGroup* Group(eng::SceneObject* o) { return o ? o->GetComponent<eng::CanvasGroup>() : nullptr; }

// The last rect transform named "Content" below the menu, in depth-first order, inactive included.
eng::SceneObject* FindContent(eng::SceneObject* root) {
    eng::SceneObject* found = nullptr;
    root->Walk([&](eng::SceneObject* o) {
        // The root is left out: a menu where only the root has this name gives null, and
        // CreateToggle falls back to the root.
        if (o != root && o->name == "Content" && Rect(o)) found = o;
        return true;
    });
    return found;
}

// Used when there is no button template. It adds no layout element and sets no selection marker,
// so ContextMenuDefaultToggleElement leaves the width alone and shows the selection by the label's
// colour only. MakeButton fills in the label's text.
eng::SceneObject* PlainButton(eng::SceneObject* content, const ToggleMenuButtonSpec& spec) {
    auto* button = eng::SceneObject::Create(spec.id, content, &eng::TypeOf<eng::RectTransform>());
    if (!button) return nullptr;
    Rect(button)->SetSizeDelta({kButtonWidth, kButtonHeight});
    auto* image = button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>()->targetGraphic = image;
    if (auto* label = eng::SceneObject::Create("Label", button, &eng::TypeOf<eng::RectTransform>())) {
        // Anchors in opposite corners with no extra size stretch the label over the whole button.
        Rect(label)->SetAnchorMin({0, 0});
        Rect(label)->SetAnchorMax({1, 1});
        Rect(label)->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<eng::Text>();
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->color = eng::Color::black;
        // Keeps the label from taking pointer hits meant for the image behind it.
        text->raycastTarget = false;
    }
    button->AddComponent<ContextMenuDefaultToggleElement>();
    return button;
}

}  // namespace

ContextMenuManager* ContextMenuManager::Existing() {
    return eng::FindOrCreateInstance<ContextMenuManager>({.objectName = objectName}).instance;
}

ContextMenuManager& ContextMenuManager::Instance() {
    if (ContextMenuManager* m = Existing()) return *m;
    auto* o = eng::SceneObject::CreateManager(objectName, eng::SceneObject::Find("Managers"));
    auto* made = o->AddComponent<ContextMenuManager>();
    // Makes the new manager known to the lookup in Existing, so that later calls return it instead
    // of making another.
    eng::RememberInstance(made);
    made->Initialize();
    return *made;
}

// The templates are fetched once, when the manager is made. Either may be null on its own:
// MakeRoot and MakeButton each choose the plain version separately.
void ContextMenuManager::Initialize() {
    contextMenuPrefab_ = StyleManager::GetTemplate(menuTemplate);
    defaultToggleBtn_ = StyleManager::GetTemplate(buttonTemplate);
}

ContextMenuManager::MenuState* ContextMenuManager::Find(const std::string& id) {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second.get();
}

const ContextMenuManager::MenuState* ContextMenuManager::Find(const std::string& id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second.get();
}

eng::SceneObject* ContextMenuManager::Menu(const std::string& id) const {
    const MenuState* menu = Find(id);
    return menu ? menu->root.get() : nullptr;
}

void ContextMenuManager::CreateToggleGroup(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs,
                                           ButtonClickListener listener, const eng::Object* owner) {
    ContextMenuManager& m = Instance();
    // A repeated id returns before the listener is added, so the second caller's listener is
    // dropped together with its specs.
    if (m.menus_.count(id)) return;
    auto& menu = *m.menus_.emplace(id, std::make_unique<MenuState>()).first->second;
    m.CreateToggle(id, menu, specs);
    if (listener) owner ? menu.clicked.AddListener(owner, std::move(listener)) : menu.clicked.AddListener(std::move(listener));
}

eng::SceneObject* ContextMenuManager::MakeRoot(const std::string& id) {
    eng::SceneObject* canvas = CanvasManager::GetOverlayCanvasGO();
    eng::SceneObject* root = contextMenuPrefab_ ? eng::Instantiate(*contextMenuPrefab_, nullptr, false) : nullptr;
    if (root) {
        root->SetParent(canvas, false);
    } else {
        root = eng::SceneObject::Create("", canvas, &eng::TypeOf<eng::RectTransform>());
        if (!root) return nullptr;
        eng::RectTransform* rt = Rect(root);
        // Anchors and pivot at the bottom centre make the strip grow evenly to both sides when
        // CreateToggle sets its width.
        rt->SetAnchorMin({0.5f, 0});
        rt->SetAnchorMax({0.5f, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetAnchoredPosition({0, kBottomMargin});
        root->AddComponent<eng::HorizontalLayoutGroup>()->spacing = kSpacing;
    }
    root->name = menuPrefix + id;
    return root;
}

eng::SceneObject* ContextMenuManager::MakeButton(eng::SceneObject* content, const ToggleMenuButtonSpec& spec) {
    eng::SceneObject* button = defaultToggleBtn_ ? eng::Instantiate(*defaultToggleBtn_, nullptr, false) : nullptr;
    if (button) {
        button->SetParent(content, false);
        button->transform()->SetLocalScale({1, 1, 1});
    } else {
        button = PlainButton(content, spec);
    }
    if (!button) return nullptr;
    button->name = spec.id;
    if (auto* text = button->GetComponentInChildren<eng::Text>(true)) text->text = spec.text;
    return button;
}

void ContextMenuManager::CreateToggle(const std::string& id, MenuState& menu, const std::vector<ToggleMenuButtonSpec>& specs) {
    eng::SceneObject* root = MakeRoot(id);
    menu.root = root;
    // The id stays registered without a root or buttons, so a repeated call does not try again.
    if (!root) return;
    eng::SceneObject* content = contextMenuPrefab_ ? FindContent(root) : root;
    if (!content) {
        eng::Log::Error("The context menu template has no \"Content\" for its buttons: " + id);
        content = root;
    }
    for (const ToggleMenuButtonSpec& spec : specs) {
        eng::SceneObject* button = MakeButton(content, spec);
        if (!button) break;
        // A button without a toggle element gets a null reference here: its selected flag still
        // works, but nothing changes in its looks.
        menu.buttons.push_back({spec.id, eng::Ref<ContextMenuToggleElement>(button->GetComponent<ContextMenuToggleElement>())});
        // The index is read after push_back, so it belongs to the button just added: the third one
        // gets 3 - 1 = 2. Clicks go by index because two buttons may share an id.
        if (auto* b = button->GetComponent<eng::Button>())
            b->onClick.AddListener(this, [this, id, index = menu.buttons.size() - 1] { ButtonOnToggleMenuWasClicked(id, index); });
    }
    if (!contextMenuPrefab_) {
        const float n = static_cast<float>(specs.size());
        // Five buttons give 5 * 160 + 4 * 8 = 832. The test keeps an empty list at 0 instead of
        // one negative gap.
        Rect(root)->SetSizeDelta({n * kButtonWidth + (n > 0 ? (n - 1) * kSpacing : 0), kButtonHeight});
    }
    root->SetActive(false);
}

// An empty id clears the selection, and so does one that no button has. An id shared by several
// buttons selects all of them, unlike a click.
void ContextMenuManager::Select(MenuState& menu, const std::string& buttonId) {
    for (Button& b : menu.buttons) {
        b.selected = !buttonId.empty() && b.id == buttonId;
        if (ContextMenuToggleElement* e = b.element.get()) b.selected ? e->Activate() : e->Deactivate();
    }
}

// Does not look at shownMenu, so it works on a hidden menu too. An unknown menu or button id does
// nothing.
void ContextMenuManager::Click(const std::string& id, const std::string& buttonId) {
    const MenuState* menu = Find(id);
    if (!menu) return;
    for (size_t i = 0; i < menu->buttons.size(); ++i)
        if (menu->buttons[i].id == buttonId) return ButtonOnToggleMenuWasClicked(id, i);
}

void ContextMenuManager::ButtonOnToggleMenuWasClicked(const std::string& id, size_t index) {
    MenuState* menu = Find(id);
    if (!menu || index >= menu->buttons.size()) return;
    for (Button& b : menu->buttons) {
        b.selected = false;
        if (ContextMenuToggleElement* e = b.element.get()) e->Deactivate();
    }
    // Only the clicked button is selected, even when another button has the same id.
    Button& clicked = menu->buttons[index];
    clicked.selected = true;
    if (ContextMenuToggleElement* e = clicked.element.get()) e->Activate();
    const std::string buttonId = clicked.id;  // the listener may make menus
    // Told last, so a listener that asks MarkedButton already gets this id. Clicking the button
    // that is already selected tells the listener again.
    menu->clicked.Invoke(buttonId);
}

void ContextMenuManager::ShowToggleGroup(const std::string& id, const std::string& activeButton) {
    Instance().ShowToggle(id, activeButton);
}

// With A on screen, asking for B fades B in and A out. If C is asked for before A is gone, A is
// hidden at once and B becomes the menu fading out, so no third menu is left half visible.
void ContextMenuManager::ShowToggle(const std::string& id, const std::string& activeButton) {
    MenuState* menu = Find(id);
    if (!menu) {
        eng::Log::Error("Tried to show a context menu that was not created: " + id);
        return;
    }
    // The menu already on screen (or fading in) only moves its selection: fading it out and in
    // at once would leave it hidden.
    if (shownMenu == id && tweeningOff != id) {
        Select(*menu, activeButton);
        return;
    }
    tweeningOn = id;
    StopRoutine(eng::Name(kFadeIn));
    // Must come before the test of shownMenu below. When a menu is shown again while it is being
    // hidden, this clears shownMenu, so that the menu coming in is not faded out as well.
    if (!shownMenu.empty() && !tweeningOff.empty()) MenuOutImmediate();
    // Without this stop an old fade-out would go on dimming its menu and finally deactivate it,
    // even if that menu is the one now coming in.
    StopRoutine(eng::Name(kFadeOut));
    StartRoutine(TweenMenuIn(), eng::Name(kFadeIn));
    if (!shownMenu.empty()) {
        tweeningOff = shownMenu;
        StartRoutine(TweenMenuOut(), eng::Name(kFadeOut));
    }
    // Only now, since the old value was needed above as the menu to fade out.
    shownMenu = id;
    Select(*menu, activeButton);
}

void ContextMenuManager::ResetToggleGroup(const std::string& id, const std::string& activeButton) {
    ContextMenuManager& m = Instance();
    MenuState* menu = m.Find(id);
    if (!menu) {
        eng::Log::Error("Tried to show a context menu that was not created: " + id);
        return;
    }
    // A menu being hidden still counts as shown here until its fade ends.
    if (m.shownMenu == id) Select(*menu, activeButton);
}

void ContextMenuManager::HideMenu(const std::string& id) {
    ContextMenuManager* m = Existing();
    if (!m || !m->Find(id) || m->shownMenu != id) return;
    m->HideCurrent();
}

// shownMenu keeps its id during the fade; TweenMenuOut clears it at the end. If an earlier menu is
// still fading out, it is hidden at once to free tweeningOff for this one.
void ContextMenuManager::HideCurrent() {
    StopRoutine(eng::Name(kFadeIn));
    if (!tweeningOff.empty()) MenuOutImmediate();
    // If the shown menu was itself fading out, MenuOutImmediate has just cleared shownMenu. A
    // second hide therefore ends the fade at once and stops here.
    if (shownMenu.empty()) return;
    tweeningOff = shownMenu;
    StopRoutine(eng::Name(kFadeOut));
    StartRoutine(TweenMenuOut(), eng::Name(kFadeOut));
}

void ContextMenuManager::MenuOutImmediate() {
    if (eng::SceneObject* o = Menu(tweeningOff)) {
        SetAlpha(o, 0);
        o->SetActive(false);
    }
    // During a switch shownMenu already names the new menu and must be kept; it equals tweeningOff
    // only when a menu is being hidden with none to follow.
    if (shownMenu == tweeningOff) shownMenu.clear();
    tweeningOff.clear();
}

void ContextMenuManager::SetAlpha(eng::SceneObject* menu, float alpha) {
    if (eng::CanvasGroup* g = Group(menu)) g->alpha = alpha;
}

eng::Routine ContextMenuManager::TweenMenuIn() {
    eng::SceneObject* menu = Menu(tweeningOn);
    if (!menu) co_return;
    // Tested after each wait, because the menu may be destroyed between frames.
    eng::Ref<eng::SceneObject> ref(menu);
    menu->SetActive(true);
    if (!Group(menu)) co_return;
    float remaining = totalTweenTime;
    SetAlpha(menu, 0);
    while (remaining > 0) {
        co_await eng::NextFrame();
        if (!ref) co_return;
        remaining -= eng::Time::deltaTime();
        // With 0.2 s left of 0.3 s the alpha is 1 - 0.2 / 0.3, about 0.33. A frame that overshoots
        // the end writes exactly 1.
        SetAlpha(ref.get(), remaining > 0 ? 1 - remaining / totalTweenTime : 1);
    }
}

eng::Routine ContextMenuManager::TweenMenuOut() {
    // A copy, because tweeningOff can be cleared while this routine waits for a frame.
    const std::string id = tweeningOff;
    eng::SceneObject* menu = Menu(id);
    if (!menu) co_return;
    eng::Ref<eng::SceneObject> ref(menu);
    if (Group(menu)) {
        float remaining = totalTweenTime;
        SetAlpha(menu, 1);
        while (remaining > 0) {
            co_await eng::NextFrame();
            if (!ref) co_return;
            remaining -= eng::Time::deltaTime();
            SetAlpha(ref.get(), remaining > 0 ? remaining / totalTweenTime : 0);
        }
    }
    if (eng::SceneObject* o = ref.get()) o->SetActive(false);
    // Both names are compared first, since by now either may have moved on from this menu.
    if (shownMenu == id) shownMenu.clear();
    if (tweeningOff == id) tweeningOff.clear();
}

std::string ContextMenuManager::MarkedButton(const std::string& id) const {
    const MenuState* menu = Find(id);
    if (!menu) return {};
    for (const Button& b : menu->buttons)
        if (b.selected) return b.id;
    return {};
}

std::vector<std::string> ContextMenuManager::MenuIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, menu] : menus_) ids.push_back(id);
    return ids;
}

std::vector<std::string> ContextMenuManager::ButtonIds(const std::string& id) const {
    std::vector<std::string> ids;
    if (const MenuState* menu = Find(id))
        for (const Button& b : menu->buttons) ids.push_back(b.id);
    return ids;
}

float ContextMenuManager::MenuAlpha(const std::string& id) const {
    eng::SceneObject* o = Menu(id);
    if (!o) return -1;
    eng::CanvasGroup* g = Group(o);
    // A menu without a group counts as opaque even while it is inactive.
    return g ? g->alpha : 1;
}

std::string ContextMenuManager::DebugState() const {
    std::ostringstream s;
    // Keeps the count free of digit grouping, whatever the global locale is.
    s.imbue(std::locale::classic());
    s << "menus=" << menus_.size() << " shown=" << (shownMenu.empty() ? "-" : shownMenu)
      << " fading out=" << (tweeningOff.empty() ? "-" : tweeningOff);
    return s.str();
}

}  // namespace tomo
