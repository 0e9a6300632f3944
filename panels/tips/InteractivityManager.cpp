/*
 * Keeps one list of tips per kind and drives the three buttons that show them. Tips enter through
 * Register, which creates the manager if needed; clicks and step set-ups then reach them through
 * ShowAll. showingToggle is the shared state of the toggle tips, and the toggle button is kept in
 * line with it. The buttons need the top bar, which may appear later than the first tip, so Update
 * retries Initialize until it succeeds and afterwards refreshes the buttons' visibility each
 * frame.
 */
#include "panels/tips/InteractivityManager.h"

#include <algorithm>

#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/bars/TopMenu.h"
#include "panels/tips/IInteractiveTip.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(InteractivityManager, eng::Behaviour, fields(showingToggle, toggleBtn, pulsateBtn, selectableBtn),
              methods(ToggleTipsBtn))

namespace {

// Tips made below the panels join through the tips hook.
const bool kRegistrarRegistered = [] {
    // Runs during static initialisation. The hook keeps the pointer in a function-local static, so
    // it is ready whichever source file is initialised first.
    tip_hooks::RegisterRegistrar(&InteractivityManager::Register);
    return true;
}();

}  // namespace


InteractivityManager& InteractivityManager::Instance() {
    if (auto* found = eng::FindOrCreate<InteractivityManager>({})) return *found;
    // "Managers" may not exist yet; Update then moves this object under it later, as long as the
    // buttons have not been made.
    auto* o = eng::SceneObject::CreateManager(objectName, eng::SceneObject::Find("Managers"));
    auto* made = o->AddComponent<InteractivityManager>();
    eng::RememberInstance(made);
    made->Initialize();
    return *made;
}

eng::SceneObject* InteractivityManager::MakeButton(const char* name) {
    auto tmpl = StyleManager::GetTemplate(name);
    eng::RectTransform* holder = TopMenu::Existing() ? TopMenu::GetSpecialButtonsHolder() : nullptr;
    if (!tmpl || !holder) return nullptr;
    eng::SceneObject* made = eng::Instantiate(*tmpl, nullptr, false);
    if (!made) return nullptr;
    made->SetParent(holder->gameObject(), false);
    made->name = name;
    // Starts hidden; UpdateButtons switches it on once a tip of its kind is showable.
    made->SetActive(false);
    return made;
}

void InteractivityManager::Initialize() {
    if (buttonsMade_ || !TopMenu::Existing() || !TopMenu::GetSpecialButtonsHolder()) return;
    // Set even if a template turns out to be missing: that button is not tried again, its
    // reference stays empty, and the code using it checks for that.
    buttonsMade_ = true;
    toggleBtn = MakeButton(toggleBtnName);
    pulsateBtn = MakeButton(pulsateBtnName);
    selectableBtn = MakeButton(selectableBtnName);
    if (eng::SceneObject* t = toggleBtn.get()) {
        toggleElement = t->GetComponent<eng::Toggle>();
        if (eng::Toggle* e = toggleElement.get()) e->onValueChanged.AddListener(this, [this](bool on) { ToggleTipsBtn(on); });
    }
    if (eng::SceneObject* p = pulsateBtn.get())
        if (auto* b = p->GetComponent<eng::Button>()) b->onClick.AddListener(this, [] { PulsateTips(); });
    if (eng::SceneObject* s = selectableBtn.get())
        if (auto* b = s->GetComponent<eng::Button>()) b->onClick.AddListener(this, [] { SelectableTips(); });
}

std::vector<InteractivityManager::Entry>* InteractivityManager::ListOf(TipType type) {
    switch (type) {
        case TipType::PULSE: return &pulsatingTips;
        case TipType::TOGGLE: return &toggleTips;
        case TipType::SELECTABLE: return &selectableTips;
    }
    return nullptr;
}

const std::vector<InteractivityManager::Entry>* InteractivityManager::ListOf(TipType type) const {
    // The cast only lets both versions share one switch; the result is const again, so a const
    // caller can't change the list through it.
    return const_cast<InteractivityManager*>(this)->ListOf(type);
}

void InteractivityManager::Register(IInteractiveTip* tip) {
    // Crosses from the tip interface to the component that implements it, and gives null for a
    // null tip too. The entry keeps both: `owner` tells whether the object still lives, and `tip`
    // may be used only while it does.
    auto* owner = dynamic_cast<eng::Component*>(tip);
    if (!owner) return;  // only components can be tips: their lifetime is known
    InteractivityManager& m = Instance();
    std::vector<Entry>* list = m.ListOf(tip->GetTipType());
    if (!list) return;
    std::erase_if(*list, [](const Entry& e) { return !e.owner; });
    if (std::none_of(list->begin(), list->end(), [owner](const Entry& e) { return e.owner.get() == owner; }))
        list->push_back({eng::Ref<eng::Component>(owner), tip});
    // Also reached by a tip that was already listed, so registering again brings it back in line
    // with the others.
    if (tip->GetTipType() == TipType::TOGGLE) m.showingToggle ? tip->Show() : tip->Hide();
}

bool InteractivityManager::IsShowingToggle() { return Instance().showingToggle; }

void InteractivityManager::ShowAll(TipType type, bool show) {
    std::vector<Entry>* list = ListOf(type);
    std::erase_if(*list, [](const Entry& e) { return !e.owner; });
    const std::vector<Entry> tips = *list;  // a tip may register others or destroy itself
    // The owner is tested again before each call, because an earlier tip in this same loop may
    // have destroyed a later one.
    for (const Entry& e : tips)
        if (e.owner) show ? e.tip->Show() : e.tip->Hide();
}

void InteractivityManager::SetToggleButton(bool on) {
    if (eng::Toggle* t = toggleElement.get()) t->SetIsOn(on);  // its echo is ignored by ToggleTipsBtn
}

void InteractivityManager::ShowToggles() {
    InteractivityManager& m = Instance();
    m.ShowAll(TipType::TOGGLE, true);
    // Must come before the button is switched. The button's echo then calls ToggleTipsBtn(true),
    // finds the same state and stops; with the old state still in place it would call Toggle and
    // start ShowToggles a second time. HideToggles keeps the same order.
    m.showingToggle = true;
    m.SetToggleButton(true);
}

void InteractivityManager::HideToggles() {
    InteractivityManager& m = Instance();
    m.ShowAll(TipType::TOGGLE, false);
    m.showingToggle = false;
    m.SetToggleButton(false);
}

void InteractivityManager::Toggle() { Instance().showingToggle ? HideToggles() : ShowToggles(); }

void InteractivityManager::PulsateTips() { Instance().ShowAll(TipType::PULSE, true); }

void InteractivityManager::SelectableTips() { Instance().ShowAll(TipType::SELECTABLE, true); }

void InteractivityManager::Update() {
    if (!buttonsMade_) {
        // Made before the scene's "Managers" object or top bar: moved under the one, buttons on the other.
        if (!gameObject()->parent())
            if (eng::SceneObject* managers = eng::SceneObject::Find("Managers")) gameObject()->SetParent(managers, false);
        Initialize();
        // Toggle tips may have been switched on before the button existed, so the new button takes
        // over the current state.
        if (buttonsMade_) SetToggleButton(showingToggle);
    }
    UpdateButtons();
}

void InteractivityManager::ToggleTipsBtn(bool active) {
    if (active != showingToggle) Toggle();
}

std::vector<IInteractiveTip*> InteractivityManager::Tips(TipType type) const {
    std::vector<IInteractiveTip*> out;
    // Being const, this skips dead entries and leaves them in the list; Register, ShowAll and
    // AnyShowable remove them.
    for (const Entry& e : *ListOf(type))
        if (e.owner) out.push_back(e.tip);
    return out;
}

bool InteractivityManager::AnyShowable(TipType type) {
    std::vector<Entry>* list = ListOf(type);
    std::erase_if(*list, [](const Entry& e) { return !e.owner; });
    return std::any_of(list->begin(), list->end(), [](const Entry& e) { return e.owner && e.tip->IsShowable(); });
}

void InteractivityManager::UpdateButtons() {
    const std::pair<eng::SceneObject*, TipType> buttons[] = {
        {toggleBtn.get(), TipType::TOGGLE}, {pulsateBtn.get(), TipType::PULSE}, {selectableBtn.get(), TipType::SELECTABLE}};
    for (auto [button, type] : buttons) {
        bool showable = AnyShowable(type);
        // Runs each frame, so SetActive is called just when the visibility really changes.
        if (button && button->activeSelf() != showable) button->SetActive(showable);
    }
}

std::string InteractivityManager::DebugState() const {
    return std::string("toggles=") + (showingToggle ? "on" : "off") + " toggle tips=" +
           std::to_string(Tips(TipType::TOGGLE).size()) + " pulse tips=" + std::to_string(Tips(TipType::PULSE).size()) +
           " selectable tips=" + std::to_string(Tips(TipType::SELECTABLE).size());
}

}  // namespace tomo
