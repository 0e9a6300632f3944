/*
 * Registers the step data's records and the component that holds them, making their fields known
 * to the type system.
 */
#include "objects/legacy/ObjectStepManager.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

// The records name void as their base because they are plain data, not components.
TOMO_REGISTER(ObjectStepManager::HighlightColor, void, fields(objectToHighlight, color))
TOMO_REGISTER(ObjectStepManager::ShowDetail, void, fields(objectToShow, show))
TOMO_REGISTER(ObjectStepManager::ObjectStepHolder, void,
              fields(playScene, playAt, toPutOnTheTable, toHighlight, toShowDetails))
TOMO_REGISTER(ObjectStepManager, eng::Behaviour, fields(toPutOnTheTable, steps))

}  // namespace tomo
