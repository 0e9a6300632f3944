#pragma once
// Widgets that react to the pointer: a shared interactable flag and colour-tint transition, and
// the button and toggle built on it.
#include "engine/core/routines/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct ColorBlock {
    TOMO_RECORD(ColorBlock)
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler, public ISelectHandler,
                   public IDeselectHandler {
    TOMO_COMPONENT(Selectable)
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and not blocked by a canvas group.
    bool IsInteractable() const;
    State currentState() const;
    void Select();

    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;
    void OnSelect(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateVisual(bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
};
TOMO_ENUM(Selectable::Transition, None, ColorTint, SpriteSwap, Animation)

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    TOMO_COMPONENT(Button)
    Event<> onClick;
    // Clicks from code the same way a pointer click does (nothing when not interactable).
    void Press();
    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    TOMO_COMPONENT(Toggle)
    Ref<Graphic> graphic;   // the check mark, shown while on
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies (value changed, group) only when the value really changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    std::string DebugState() const override { return isOn_ ? "on" : "off"; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

// At most one toggle of the group is on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
    TOMO_COMPONENT(ToggleGroup)
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
