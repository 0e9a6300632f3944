/*
 * Manages a token's list entry: its visibility, enabled state and highlight, and the calls that
 * pass it to its group or a slot. Awake fills missing references, hooks the button to SelfSelect
 * and adds the drag component. Whether the token is selected is read from the group, not stored
 * here, while placedOn is written by the slot that takes or returns it.
 */
#include "assessment/tokens/OMUIToken.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMWorldToken.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(OMUIToken, eng::Behaviour,
              fields(button, menuToken, id, description, worldToken, highlight, dragToken, group, tokenEnabled,
                     translationFileId, placedOn),
              methods(SelfSelect, Release, Enable, Disable, Show, Hide, Reset))

void OMUIToken::Awake() {
    // Comes before the translation lookup, which uses the identifier as its key.
    if (id.empty()) id = gameObject()->name;
    std::string translated = LanguageManager::GetMessage(translationFileId, id, "Translation");
    // With no translated text, the description set on the component stays.
    if (!translated.empty()) description = translated;
    if (!button) button = gameObject()->GetComponent<eng::Button>();
    // On an object without a RectTransform the cast gives null, and MenuObject falls back to the
    // token's own object.
    if (!menuToken) menuToken = dynamic_cast<eng::RectTransform*>(transform());
    if (auto* b = button.get()) b->onClick.AddListener(this, [this] { SelfSelect(); });
    // The fields are copied once, so the button has to be resolved above; changing it on the token
    // later does not reach the drag component.
    auto* drag = gameObject()->AddComponent<OMDragUIToken>();
    drag->token = this;
    drag->dragToken = dragToken;
    drag->button = button;
}

eng::SceneObject* OMUIToken::MenuObject() const {
    return menuToken ? menuToken->gameObject() : gameObject();
}

void OMUIToken::SelfSelect() {
    if (auto* g = group.get()) g->Select(this);
}

// A token without a group is never selected.
bool OMUIToken::IsSelected() const { return group && group->Selected() == this; }

bool OMUIToken::Shown() const { return MenuObject()->activeSelf(); }

void OMUIToken::Release() {
    if (auto* g = group.get()) g->Unselect(this);
}

void OMUIToken::SendTo(OMSlot* slot) {
    if (slot) slot->Receive(this);
}

void OMUIToken::Enable() {
    // The button and the flag change together: the button governs presses, while the flag is what
    // the group and the quiz slots test.
    if (auto* b = button.get()) b->SetInteractable(true);
    tokenEnabled = true;
}

void OMUIToken::Disable() {
    if (auto* b = button.get()) b->SetInteractable(false);
    tokenEnabled = false;
}

void OMUIToken::Show() {
    MenuObject()->SetActive(true);
    // Showing also enables, so a token disabled on purpose does not stay disabled after a Show.
    Enable();
}

void OMUIToken::Hide() {
    // Leaves placedOn alone; a quiz slot sets it separately before hiding the token.
    MenuObject()->SetActive(false);
    Disable();
}

void OMUIToken::Reset() {
    Show();
    Enable();
}

void OMUIToken::Highlight() {
    if (auto* h = highlight.get()) h->SetActive(true);
    // The list entry and the 3D counterpart are highlighted together, and either may be absent.
    if (auto* w = worldToken.get()) w->Highlight();
}

void OMUIToken::UnHighlight() {
    if (auto* h = highlight.get()) h->SetActive(false);
    if (auto* w = worldToken.get()) w->UnHighlight();
}

std::string OMUIToken::DebugState() const {
    // Placement is tested first because a placed token is hidden too. A token "A" on a quiz slot
    // reads "A placed disabled".
    std::string where = Placed() ? "placed" : (Shown() ? "listed" : "hidden");
    return id + " " + where + (tokenEnabled ? "" : " disabled") + (IsSelected() ? " selected" : "");
}

}  // namespace tomo
