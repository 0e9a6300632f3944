/*
 * Places a token on a slot, checks its identifier and sends it back. Receive links slot and token
 * both ways through tokenOn and placedOn, hides the list entry and moves the 3D object here.
 * DoReset undoes this, using the position saved by Receive. The identifier is checked on arrival,
 * or by Confirmed when needConfirmation is set.
 */
#include "assessment/tokens/OMSlotQuiz.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMSlotQuiz, OMSlot, fields(idToReceive, slotObject, tokenOn, startPos, needConfirmation),
              methods(Confirm, DoReset))

namespace {

// The object to move: tokenObj where set, else the world token's own object, or null for a token
// without a 3D counterpart.
eng::SceneObject* WorldObject(const OMUIToken& token) {
    OMWorldToken* world = token.worldToken.get();
    if (!world) return nullptr;
    return world->tokenObj ? world->tokenObj.get() : world->gameObject();
}

}  // namespace

void OMSlotQuiz::Start() {
    if (!slotObject) slotObject = gameObject();
    // An empty identifier falls back to the object's name, so a slot object named like its token
    // needs no setup.
    if (idToReceive.empty()) idToReceive = gameObject()->name;
}

void OMSlotQuiz::Receive(OMUIToken* token) {
    if (!token || tokenOn) return;
    // A token is on one slot at most: hidden, disabled or placed tokens are not taken.
    if (token->Placed() || !token->TokenEnabled() || !token->Shown()) return;
    token->Release();
    // The token has already lost its selection here. With idToReceive "A", a token "B" is
    // deselected but stays in the list; with needConfirmation it is placed and judged later.
    if (token->Id() != idToReceive && !needConfirmation) return;
    tokenOn = token;
    token->placedOn = this;
    token->Hide();
    if (eng::SceneObject* world = WorldObject(*token)) {
        if (!world->activeSelf()) world->SetActive(true);
        // Must be read before the move, since DoReset puts the object back at this position.
        startPos = world->transform()->position();
        eng::SceneObject* target = slotObject ? slotObject.get() : gameObject();
        world->transform()->SetPosition(target->transform()->position());
    }
}

bool OMSlotQuiz::Confirmed() {
    OMUIToken* token = tokenOn.get();
    if (!token) return false;
    if (token->Id() == idToReceive) return true;
    // A wrong token goes back to the list at once, leaving the slot empty for another try. An
    // empty slot also gives false, but without a reset.
    DoReset();
    return false;
}

void OMSlotQuiz::Confirm() { Confirmed(); }

void OMSlotQuiz::DoReset() {
    OMUIToken* token = tokenOn.get();
    // An empty slot has nothing to undo, so OMUIGroup::Reset can call this on every slot.
    if (!token) return;
    if (eng::SceneObject* world = WorldObject(*token)) {
        world->transform()->SetPosition(startPos);
        if (OMWorldToken* w = token->worldToken.get()) w->gameObject()->SetActive(false);
    }
    // While placedOn is set, Receive refuses the token on every quiz slot, so it must be cleared
    // for the token to be placed again.
    token->placedOn = nullptr;
    token->Show();
    token->Enable();
    tokenOn = nullptr;
}

std::string OMSlotQuiz::DebugState() const {
    return idToReceive + (tokenOn ? " <- " + tokenOn->Id() : std::string(" empty"));
}

}  // namespace tomo
