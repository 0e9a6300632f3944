#pragma once
// The button behaviours of the bottom toggle menus: the contract the manager calls on every
// button when a menu is shown, reset or clicked, and the default button of the style template.
#include "engine/core/Engine.h"
#include "engine/math/Color.h"

namespace eng {
class LayoutElement;
class RectTransform;
class Text;
}  // namespace eng

namespace tomo {

class ContextMenuWindowHandler;

class ContextMenuToggleElement : public eng::Behaviour {
    TOMO_COMPONENT(ContextMenuToggleElement)

    // Show this button as the selected one, or as not selected.
    virtual void Activate() {}
    virtual void Deactivate() {}
};

class ContextMenuDefaultToggleElement : public ContextMenuToggleElement {
    TOMO_COMPONENT(ContextMenuDefaultToggleElement)

    eng::Color fontActive = eng::Color::white;
    eng::Color fontInactive = eng::Color::black;
    // The selection marker, shown only while the button is selected.
    eng::Ref<eng::SceneObject> selectedFeedback;

    bool initialized = false;
    eng::Ref<eng::LayoutElement> myLayout;
    eng::Ref<eng::Text> myText;
    // The window three levels up (button, "Content", scroll view, window); may be absent.
    eng::Ref<ContextMenuWindowHandler> myHandler;

    void Activate() override;
    void Deactivate() override;

protected:
    void Start() override;
    // The width follows the label: its preferred width plus its font size plus 16.
    void Update() override;

private:
    void Init();
};

}  // namespace tomo
