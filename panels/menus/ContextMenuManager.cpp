#include "panels/menus/ContextMenuManager.h"

#include <sstream>

#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/CanvasManager.h"

namespace tomo {

TOMO_REGISTER(ToggleMenuButtonSpec, void, fields(id, text))
TOMO_REGISTER(ContextMenuManager, eng::Behaviour, fields(shownMenu))

namespace {

constexpr float kButtonWidth = 160, kButtonHeight = 48, kSpacing = 8, kBottomMargin = 16;

eng::RectTransform* Rect(eng::SceneObject* o) { return eng::RectTransform::Of(o); }

eng::SceneObject* MakeButton(eng::SceneObject* row, const ToggleMenuButtonSpec& spec) {
    auto* button = eng::SceneObject::Create(spec.id, row, &eng::TypeOf<eng::RectTransform>());
    Rect(button)->SetSizeDelta({kButtonWidth, kButtonHeight});
    auto* image = button->AddComponent<eng::Image>();
    auto* toggle = button->AddComponent<eng::Toggle>();
    toggle->targetGraphic = image;
    auto* label = eng::SceneObject::Create("Label", button, &eng::TypeOf<eng::RectTransform>());
    Rect(label)->SetAnchorMin({0, 0});
    Rect(label)->SetAnchorMax({1, 1});
    Rect(label)->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<eng::Text>();
    text->text = spec.text;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->color = eng::Color::black;
    text->raycastTarget = false;
    return button;
}

}  // namespace

ContextMenuManager* ContextMenuManager::Existing() {
    return eng::FindOrCreateInstance<ContextMenuManager>({.objectName = objectName}).instance;
}

ContextMenuManager& ContextMenuManager::Make() {
    return *eng::FindOrCreateInstance<ContextMenuManager>({.objectName = objectName, .create = true}).instance;
}

ContextMenuManager::MenuState* ContextMenuManager::Find(const std::string& id) {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second.get();
}

eng::SceneObject* ContextMenuManager::Menu(const std::string& id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second->root.get();
}

void ContextMenuManager::CreateToggleGroup(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs,
                                           ButtonClickListener listener, const eng::Object* owner) {
    ContextMenuManager& m = Make();
    if (m.menus_.count(id)) return;
    auto& menu = *m.menus_.emplace(id, std::make_unique<MenuState>()).first->second;
    m.Build(id, menu, specs);
    if (listener) owner ? menu.clicked.AddListener(owner, std::move(listener)) : menu.clicked.AddListener(std::move(listener));
}

void ContextMenuManager::Build(const std::string& id, MenuState& menu, const std::vector<ToggleMenuButtonSpec>& specs) {
    auto* root = eng::SceneObject::Create(menuPrefix + id, CanvasManager::GetOverlayCanvasGO(),
                                          &eng::TypeOf<eng::RectTransform>());
    eng::RectTransform* rt = Rect(root);
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, kBottomMargin});
    const float n = static_cast<float>(specs.size());
    rt->SetSizeDelta({n * kButtonWidth + (n > 0 ? (n - 1) * kSpacing : 0), kButtonHeight});
    auto* row = root->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = kSpacing;
    menu.root = root;
    for (const ToggleMenuButtonSpec& spec : specs) {
        eng::SceneObject* button = MakeButton(root, spec);
        auto* toggle = button->GetComponent<eng::Toggle>();
        menu.buttons.emplace_back(spec.id, eng::Ref<eng::Toggle>(toggle));
        toggle->onValueChanged.AddListener(this, [this, id, buttonId = spec.id](bool) { Click(id, buttonId); });
    }
    root->SetActive(false);
}

void ContextMenuManager::Mark(MenuState& menu, const std::string& buttonId) {
    for (auto& [name, ref] : menu.buttons)
        if (eng::Toggle* t = ref.get()) t->SetIsOnWithoutNotify(name == buttonId);
}

void ContextMenuManager::Click(const std::string& id, const std::string& buttonId) {
    MenuState* menu = Find(id);
    if (!menu) return;
    Mark(*menu, buttonId);
    menu->clicked.Invoke(buttonId);
}

bool ContextMenuManager::Known(ContextMenuManager* m, const std::string& id) {
    if (m && m->menus_.count(id)) return true;
    eng::Log::Error("Tried to show a context menu that was not created: " + id);
    return false;
}

void ContextMenuManager::ShowToggleGroup(const std::string& id, const std::string& activeButton) {
    ContextMenuManager* m = Existing();
    if (!Known(m, id)) return;
    if (m->shownMenu != id)
        if (MenuState* old = m->Find(m->shownMenu))
            if (eng::SceneObject* o = old->root.get()) o->SetActive(false);
    m->shownMenu = id;
    MenuState& menu = *m->Find(id);
    if (eng::SceneObject* o = menu.root.get()) o->SetActive(true);
    Mark(menu, activeButton);
}

void ContextMenuManager::ResetToggleGroup(const std::string& id, const std::string& activeButton) {
    ContextMenuManager* m = Existing();
    if (!Known(m, id) || m->shownMenu != id) return;
    Mark(*m->Find(id), activeButton);
}

void ContextMenuManager::HideMenu(const std::string& id) {
    ContextMenuManager* m = Existing();
    if (!m || m->shownMenu != id) return;
    if (MenuState* menu = m->Find(id))
        if (eng::SceneObject* o = menu->root.get()) o->SetActive(false);
    m->shownMenu.clear();
}

std::string ContextMenuManager::MarkedButton(const std::string& id) const {
    auto it = menus_.find(id);
    if (it == menus_.end()) return {};
    for (const auto& [name, ref] : it->second->buttons)
        if (const eng::Toggle* t = ref.get(); t && t->isOn()) return name;
    return {};
}

std::string ContextMenuManager::DebugState() const {
    std::ostringstream s;
    s << "menus=" << menus_.size() << " shown=" << (shownMenu.empty() ? "-" : shownMenu);
    return s.str();
}

}  // namespace tomo
