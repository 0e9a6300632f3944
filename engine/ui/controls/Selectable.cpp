/*
 * Turns pointer, selection and submit events into the colour of a control, and builds buttons,
 * toggles and toggle groups on top of that. The handlers set flags, currentState() ranks them into
 * a single state, and UpdateVisual() fades the target graphic to that state's colour. A toggle
 * asked to change goes through Toggle::Set, which checks the group's rule about switching off and
 * then has the group switch the others off. Toggles join their group on enable and leave it on
 * disable, so a group weighs only the registered ones.
 */
#include "engine/ui/controls/Selectable.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {

TOMO_REGISTER(ColorBlock, void,
              fields(normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
                     fadeDuration))
TOMO_DESCRIBE(Selectable, Behaviour) {
    b.Field("transition", &Selectable::transition);
    b.Field("colors", &Selectable::colors);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable);
    b.Method("Select", &Selectable::Select);
    b.Method("SetInteractable", &Selectable::SetInteractable);
}
TOMO_REGISTER(Button, Selectable, fields(onClick), methods(Press))
TOMO_DESCRIBE(Toggle, Selectable) {
    b.Field("graphic", &Toggle::graphic);
    b.Field("group", &Toggle::group);
    b.Field("onValueChanged", &Toggle::onValueChanged);
    b.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);  // loading does not notify
    b.Method("SetIsOn", &Toggle::SetIsOn);
    b.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
TOMO_REGISTER(ToggleGroup, Behaviour, fields(allowSwitchOff), methods(SetAllTogglesOff))

// --- selectable ---------------------------------------------------------------------------------

void Selectable::Awake() {
    // A graphic assigned beforehand is kept. If none is found either, the control still works and
    // UpdateVisual does nothing.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { UpdateVisual(true); }
void Selectable::OnDisable() {
    // OnEnable draws from these flags, so a control disabled while held would otherwise come back
    // in its pressed colour.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // A control that can't be used must not keep the selection. interactable_ is already false
    // here, so a deselect handler run by this call sees the disabled state.
    if (!v && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    UpdateVisual(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority. A control that is hovered, selected and held shows
// Pressed; on release it shows Selected, and only once deselected Highlighted.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateVisual(bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Indexed by the value of State, so the order here must match the order of that enum.
    const Color* table[] = {&colors.normalColor, &colors.highlightedColor, &colors.pressedColor,
                            &colors.selectedColor, &colors.disabledColor};
    Color c = *table[static_cast<int>(currentState())] * colors.colorMultiplier;
    g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    // A selection change already under way is left to finish instead of starting another inside
    // it.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    // A press on a disabled control selects nothing but is still recorded, so the control shows as
    // pressed if it becomes interactable while held.
    if (IsInteractable()) Select();
    pointerDown_ = true;
    UpdateVisual(false);
}
void Selectable::OnPointerUp(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    pointerDown_ = false;
    UpdateVisual(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual(false);
}
void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    UpdateVisual(false);
}
void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    UpdateVisual(false);
}

// --- button -------------------------------------------------------------------------------------

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
void Button::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    Press();
}
void Button::OnSubmit(BaseEventData&) { Press(); }

// --- toggle -------------------------------------------------------------------------------------

void Toggle::Start() { ShowGraphic(); }
void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) g->RegisterToggle(this);
    ShowGraphic();
}
void Toggle::OnDisable() {
    // The toggle keeps its isOn_ value, but the group no longer counts it when deciding whether
    // another toggle is on.
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.get()) old->UnregisterToggle(this);
    group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // A toggle that joins while on wins over those already on. A disabled one is registered
        // later, by OnEnable.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Setting the current value raises no event, which also stops a listener that writes back the
    // value it was given from looping.
    if (isOn_ == on) return;
    ToggleGroup* g = group.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff) {
        // With only A on, switching A off finds no other and is dropped without an event; with A
        // and B both on, A may go off.
        bool othersOn = false;
        for (auto* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    isOn_ = on;
    // The group runs first, so listeners hear the others go off before they hear this one go on.
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // The graphic's object stays active and only its alpha changes, at once because the duration
    // is zero.
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}
void Toggle::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

// --- group --------------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Both OnEnable and SetGroup register, so a repeat must not add a second entry. The order of
    // entries decides which toggle counts as first.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    // References to destroyed toggles are dropped along the way.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r.alive() || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Works on a copy, because a listener called below may enable or disable toggles and so change
    // toggles_ during the loop.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        // Written directly instead of through Set: `on` is already on, so the rule that one must
        // stay on needs no check.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}
bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Lifts the rule for the loop; otherwise the last toggle still on would refuse to go off.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !toggles_.empty())
        if (Toggle* first = toggles_.front().get()) first->Set(true, true);
    // Read again because the step above may have switched one on. The earliest registered toggle
    // that is on stays: with B and C on, C goes off.
    on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

}  // namespace eng
