/*
 * Moves a token's image with the pointer and, on release, offers the token to the scene slots
 * beneath. BeginAt stores the start position and grab offset that DragTo and EndWith depend on, so
 * it must run first. The button is not interactable between begin and end.
 */
#include "assessment/tokens/OMDragUIToken.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"

#include "camera/input/ScreenInput.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMDragUIToken, eng::Behaviour, fields(token, dragToken, button, startPos, delta, singleSlot))

void OMDragUIToken::OnBeginDrag(eng::PointerEventData& d) { BeginAt(d.position); }
void OMDragUIToken::OnDrag(eng::PointerEventData& d) { DragTo(d.position); }
void OMDragUIToken::OnEndDrag(eng::PointerEventData&) { EndWith(ScreenInput::GetHits()); }

void OMDragUIToken::BeginAt(eng::Vector2 pointer) {
    if (auto* image = dragToken.get()) startPos = image->anchoredPosition();
    // Keeps the grab point under the pointer: an image at (100, 50) grabbed at (110, 60) gives
    // (-10, -10), so a pointer at (150, 60) puts it at (140, 50).
    delta = startPos - pointer;
    eng::Button* b = button.get();
    // Selecting a selected token clears the selection, so a token already selected is not pressed
    // again.
    if (b && token && !token->IsSelected()) b->Press();
    if (b) b->SetInteractable(false);
}

void OMDragUIToken::DragTo(eng::Vector2 pointer) {
    if (auto* image = dragToken.get()) image->SetAnchoredPosition(pointer + delta);
}

void OMDragUIToken::EndWith(const std::vector<eng::RaycastHit>& hits) {
    if (auto* image = dragToken.get()) image->SetAnchoredPosition(startPos);
    if (OMUIToken* t = token.get())
        for (OMSlot* s : SlotsUnder(hits)) {
            s->Receive(t);
            // Stops after the nearest slot even if that slot refused the token.
            if (singleSlot) break;
        }
    eng::Button* b = button.get();
    if (!b) return;
    b->SetInteractable(true);
    // A quiz slot that considers the token releases it first, so this is for one still selected,
    // such as after a drop on nothing.
    if (token && token->IsSelected()) b->Press();
}

}  // namespace tomo
