/*
 * Prepares a token's 3D object for clicks and drags and switches its highlight. The moves onto and
 * off a slot are made by OMSlotQuiz, and OMUIToken forwards the highlight calls.
 */
#include "assessment/tokens/OMWorldToken.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlot.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMWorldToken, eng::Behaviour, fields(tokenObj, uiToken, highlight))

void OMWorldToken::Awake() {
    // The default lets the component sit on the very object that moves; set it when another object
    // should move instead.
    if (!tokenObj) tokenObj = gameObject();
    if (!gameObject()->GetComponent<OMClickSelect>()) gameObject()->AddComponent<OMClickSelect>();
}

void OMWorldToken::Highlight() {
    // The highlight object is optional; without one the call does nothing.
    if (auto* h = highlight.get()) h->SetActive(true);
}

void OMWorldToken::UnHighlight() {
    if (auto* h = highlight.get()) h->SetActive(false);
}

}  // namespace tomo
