/*
 * Registers the target behaviour types and reduces a move to a transform to its current position,
 * ignoring null.
 */
#include "camera/core/MCTargetBehaviour.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTargetBehaviour, eng::Behaviour)
TOMO_REGISTER(MCTMove, MCTargetBehaviour)
TOMO_REGISTER(MCTRotate, MCTargetBehaviour)
TOMO_REGISTER(MCTLookAt, MCTargetBehaviour)

void MCTMove::MoveTo(eng::Transform* moveTarget, MCam* cam) {
    if (moveTarget) MoveTo(moveTarget->position(), cam);
}

}  // namespace tomo
