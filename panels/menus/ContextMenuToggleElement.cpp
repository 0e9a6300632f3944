/*
 * Shows a menu button as selected or not and fits its width to its label. Activate and Deactivate
 * do not depend on Start having run: both call Init, which looks up the components once.
 * Activation also asks the window, when there is one, to scroll the button into view.
 */
#include "panels/menus/ContextMenuToggleElement.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/menus/ContextMenuWindowHandler.h"

namespace tomo {

TOMO_REGISTER(ContextMenuToggleElement, eng::Behaviour)
TOMO_REGISTER(ContextMenuDefaultToggleElement, ContextMenuToggleElement,
              fields(fontActive, fontInactive, selectedFeedback), methods(Activate, Deactivate))

void ContextMenuDefaultToggleElement::Init() {
    if (initialized) return;
    initialized = true;
    myLayout = GetComponent<eng::LayoutElement>();
    myText = GetComponentInChildren<eng::Text>(true);
    eng::SceneObject* up = gameObject();
    // A chain shorter than three parents ends with null, so no handler is set and Activate changes
    // only the looks.
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    if (up) myHandler = up->GetComponent<ContextMenuWindowHandler>();
}

void ContextMenuDefaultToggleElement::Start() { Init(); }

void ContextMenuDefaultToggleElement::Update() {
    eng::LayoutElement* layout = myLayout.get();
    eng::Text* text = myText.get();
    if (!layout || !text) return;
    // A label 80 wide with font size 20 gives 80 + 20 + 16 = 116. Setting it in Update picks up
    // later changes of text or font size.
    layout->preferredWidth_ = text->preferredWidth() + static_cast<float>(text->fontSize) + 16;
}

void ContextMenuDefaultToggleElement::Activate() {
    Init();
    if (eng::SceneObject* marker = selectedFeedback.get()) marker->SetActive(true);
    if (eng::Text* text = myText.get()) text->color = fontActive;
    if (ContextMenuWindowHandler* handler = myHandler.get()) handler->ElementWasSelected(eng::RectTransform::Of(gameObject()));
}

void ContextMenuDefaultToggleElement::Deactivate() {
    Init();
    if (eng::SceneObject* marker = selectedFeedback.get()) marker->SetActive(false);
    if (eng::Text* text = myText.get()) text->color = fontInactive;
}

}  // namespace tomo
