/*
 * Holds the single selection shared by a set of tokens and slots. Start links the members to the
 * group, and token buttons, world tokens and clicks in the scene then reach it through Select,
 * SelectSlot and UnselectCheck. Select is where the selection, display text and highlights change,
 * which keeps the three in step. Slots clear the selection indirectly, through OMUIToken::Release.
 */
#include "assessment/tokens/OMUIGroup.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"

#include <algorithm>

#include "camera/input/ScreenInput.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMUIGroup, eng::Behaviour, fields(tokens, slots, display, selected, deactivateWorld),
              methods(Reset))

namespace {

// A null item is never found, even if the list holds empty references.
template <class T>
bool Has(const std::vector<eng::Ref<T>>& list, const T* item) {
    return item && std::any_of(list.begin(), list.end(), [&](const eng::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

void OMUIGroup::Start() {
    // Tokens are gathered from the children only when none are listed; slots have no such
    // fallback.
    if (tokens.empty())
        for (OMUIToken* t : gameObject()->GetComponentsInChildren<OMUIToken>(false)) tokens.emplace_back(t);
    // A group already set on a token or slot is kept, and Select later ignores tokens whose group
    // is another one.
    for (const auto& t : tokens)
        if (OMUIToken* token = t.get(); token && !token->group) token->group = this;
    for (const auto& s : slots)
        if (OMSlot* slot = s.get(); slot && !slot->group) slot->group = this;
    // No collider is given, so the click is not tied to one object and UnselectCheck looks at the
    // hits itself.
    ScreenInput::ShortClick(this, [this] { UnselectCheck(); }, nullptr, 0);
}

bool OMUIGroup::Lists(const OMSlot* slot) const { return Has(slots, slot); }
bool OMUIGroup::Lists(const OMUIToken* token) const { return Has(tokens, token); }

void OMUIGroup::Select(OMUIToken* token) {
    if (token) {
        // A token of another group or a disabled one leaves the current selection as it is.
        if (token->group.get() != this || !token->TokenEnabled()) return;
        if (token == selected.get()) {
            // Selecting the selected token again toggles it off. The null call skips this whole
            // block, so it recurses only once.
            Select(nullptr);
            return;
        }
    }
    if (auto* d = display.get()) d->SetText(token ? token->description : "");
    // Walks the whole list, so the previous token loses its highlight in the same pass; with a
    // null token all of them do.
    for (const auto& t : tokens) {
        OMUIToken* each = t.get();
        if (!each) continue;
        if (each == token && each->TokenEnabled())
            each->Highlight();
        else
            each->UnHighlight();
    }
    selected = token;
}

void OMUIGroup::SelectSlot(OMSlot* slot) {
    if (!slot) return;
    // Receive may clear the selection through Release while it runs, so the slot gets the plain
    // pointer, not the member. A slot outside the list gets DoSelect even when a token is
    // selected.
    if (selected && Lists(slot))
        slot->Receive(selected.get());
    else
        slot->DoSelect();
}

void OMUIGroup::Unselect() { Select(nullptr); }

void OMUIGroup::Unselect(OMUIToken* token) {
    // Another token's selection is untouched, so any token can be released without checking first.
    if (token && token == selected.get()) Select(nullptr);
}

void OMUIGroup::AddSlot(OMSlot* slot) {
    // A slot listed twice would be reset twice by Reset.
    if (slot && !Lists(slot)) slots.emplace_back(slot);
}

void OMUIGroup::RemoveSlot(OMSlot* slot) {
    // Passing null removes the entries whose reference is empty.
    std::erase_if(slots, [&](const eng::Ref<OMSlot>& s) { return s.get() == slot; });
}

void OMUIGroup::Reset() {
    // Slots go first so that placed tokens are detached and their 3D objects moved back before the
    // list entries are restored below.
    for (const auto& s : slots)
        if (OMSlot* slot = s.get()) slot->DoReset();
    for (const auto& t : tokens) {
        OMUIToken* token = t.get();
        if (!token) continue;
        token->Show();
        token->Enable();
        if (deactivateWorld)
            if (OMWorldToken* w = token->worldToken.get()) w->gameObject()->SetActive(false);
    }
    Select(nullptr);
}

void OMUIGroup::UnselectCheck() { UnselectCheck(!ScreenInput::GetHits().empty()); }

void OMUIGroup::UnselectCheck(bool hitSomething) {
    if (!hitSomething) Unselect();
}

std::string OMUIGroup::DebugState() const { return "selected " + (selected ? selected->Id() : std::string("-")); }

}  // namespace tomo
