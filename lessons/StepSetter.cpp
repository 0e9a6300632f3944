#include "lessons/StepSetter.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(StartSceneAtParticularStep, eng::Behaviour, fields(stepName, scene, selectionStarted))

void StartSceneAtParticularStep::Update() {
    if (selectionStarted || QorSceneManager::loadedLevelName() != scene) return;
    selectionStarted = true;
    StepSetupManager::Instance().initialStepID = "";
    StartRoutine(SelectLater());
}

eng::Routine StartSceneAtParticularStep::SelectLater() {
    for (int i = 0; i < waits; ++i) co_await eng::Seconds(0.1f);
    TrackManager::SelectStepById(stepName, false);
    eng::Destroy(gameObject());
}

}  // namespace tomo
