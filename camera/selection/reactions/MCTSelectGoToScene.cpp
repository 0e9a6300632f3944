/*
 * Passes `StepID` to the track manager unless the current track already stands on that step; with
 * no current track the request goes straight through.
 */
#include "camera/selection/reactions/MCTSelectGoToScene.h"

#include "engine/core/types/TypeBuilder.h"
#include "lessons/Track.h"
#include "lessons/TrackManager.h"

namespace tomo {

TOMO_REGISTER(MCTSelectGoToScene, MCTargetBehaviour, fields(StepID))

void MCTSelectGoToScene::Selected(MCam*) {
    TrackPtr track = TrackManager::GetCurrentTrack();
    if (track && track->CurrentStepIDIncludingInit() == StepID) return;
    TrackManager::SelectStepById(StepID, false);
}

}  // namespace tomo
