/*
 * Makes sure a slot's object can be clicked by giving it an OMClickSelect. What happens to a token
 * is left to the classes that implement Receive, DoReset and DoSelect.
 */
#include "assessment/tokens/OMSlot.h"

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(OMSlot, eng::Behaviour, fields(group))

void OMSlot::Awake() {
    // OMWorldToken::Awake makes the same check, so an object carrying both shares one.
    if (!gameObject()->GetComponent<OMClickSelect>()) gameObject()->AddComponent<OMClickSelect>();
}

}  // namespace tomo
