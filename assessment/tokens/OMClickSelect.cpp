/*
 * Turns short clicks and drag ends on a scene collider into token selection and drops. Start fills
 * missing references from its own object, then registers the input callbacks on the collider. A
 * click goes through the group, which selects the token or hands its selected token to the slot. A
 * drag end bypasses the group and offers the world token's UI token directly to the slots under
 * the pointer.
 */
#include "assessment/tokens/OMClickSelect.h"

#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"

#include "camera/input/ScreenInput.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMClickSelect, eng::Behaviour, fields(targetCollider, token, slot, group), methods(DoSelect, ReleaseDrag))

std::vector<OMSlot*> SlotsUnder(const std::vector<eng::RaycastHit>& hits) {
    std::vector<OMSlot*> out;
    for (const eng::RaycastHit& hit : hits) {
        eng::Collider* c = hit.colliderPtr();
        OMSlot* s = c ? c->gameObject()->GetComponent<OMSlot>() : nullptr;
        // Keeps the first hit per slot, so hits on slots A, B, A give A, B in hit order.
        if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
    return out;
}

namespace {

// The group: the one set, else the world token's UI token's, else the slot's.
OMUIGroup* GroupOf(OMClickSelect& c) {
    // A group once found is kept in the component. A failed lookup is not, so a group assigned
    // later, as OMUIGroup::Start does, is still found on the next click.
    if (!c.group) {
        if (OMWorldToken* t = c.token.get(); t && t->uiToken && t->uiToken->group) c.group = t->uiToken->group;
        else if (OMSlot* s = c.slot.get(); s && s->group) c.group = s->group;
    }
    return c.group.get();
}

}  // namespace

void OMClickSelect::Complete() {
    if (!targetCollider) targetCollider = gameObject()->GetComponent<eng::Collider>();
    if (!token) token = gameObject()->GetComponent<OMWorldToken>();
    if (!slot) slot = gameObject()->GetComponent<OMSlot>();
}

void OMClickSelect::Start() {
    Complete();
    eng::Collider* collider = targetCollider.get();
    if (!collider) return;
    ScreenInput::ShortClick(this, [this] { DoSelect(); }, collider, 0);
    // Registered only if a world token is known by now; a plain slot gets clicks alone.
    if (token) ScreenInput::DragEnd(this, [this] { ReleaseDrag(); }, collider, 0)->SetMaxDepth(1);
    GroupOf(*this);
}

void OMClickSelect::DoSelect() {
    Complete();
    OMUIGroup* g = GroupOf(*this);
    if (!g) return;
    // The slot goes first: on an object with both, it must receive the group's earlier selection
    // before Select changes it.
    if (OMSlot* s = slot.get()) g->SelectSlot(s);
    if (OMWorldToken* t = token.get()) g->Select(t->uiToken.get());
}

void OMClickSelect::ReleaseDrag() { ReleaseDragOver(ScreenInput::GetHits()); }

void OMClickSelect::ReleaseDragOver(const std::vector<eng::RaycastHit>& hits) {
    Complete();
    OMWorldToken* t = token.get();
    if (!t || !t->uiToken) return;
    // Each slot hit is offered the token. Once an OMSlotQuiz has taken it, the other quiz slots
    // refuse it because it is placed.
    for (OMSlot* s : SlotsUnder(hits)) s->Receive(t->uiToken.get());
}

}  // namespace tomo
