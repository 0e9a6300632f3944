/*
 * Selecting this object asks the track manager to open the lesson step stored in `StepID`.
 */
#include "camera/selection/MCTSelectGoToScene.h"

#include "engine/core/TypeBuilder.h"
#include "lessons/TrackManager.h"

namespace tomo {

TOMO_REGISTER(MCTSelectGoToScene, MCTargetBehaviour, fields(StepID))

void MCTSelectGoToScene::Selected(MCam*) { TrackManager::SelectStepById(StepID, false); }

}  // namespace tomo
