/*
 * Selects a chosen step after a scene load and hands over saved states. Once the named scene is
 * active, Update starts a routine that waits, creates a CarriedStates holder if there are states,
 * selects the step and destroys its own object. The holder applies the states when that step's
 * enter event arrives, then destroys itself.
 */
#include "lessons/StepSetter.h"

#include "annotation/PersistenceManager.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(StartSceneAtParticularStep, eng::Behaviour, fields(stepName, scene, selectionStarted))
TOMO_REGISTER(CarriedStates, eng::Behaviour, fields(stepId))

void StartSceneAtParticularStep::Update() {
    if (selectionStarted || QorSceneManager::loadedLevelName() != scene) return;
    selectionStarted = true;
    // The set-up manager may already be waiting a frame to enter its initial step; it checks the
    // id again after that wait, so clearing it here cancels that selection.
    StepSetupManager::Instance().initialStepID = "";
    StartRoutine(SelectLater());
}

eng::Routine StartSceneAtParticularStep::SelectLater() {
    for (int i = 0; i < waits; ++i) co_await eng::Seconds(0.1f);
    // Listening before the selection: its enter event is the one the states wait for.
    if (!carried.empty()) CarriedStates::Create(stepName, std::move(carried));
    TrackManager::SelectStepById(stepName, false);
    eng::Destroy(gameObject());
}

CarriedStates* CarriedStates::Create(const std::string& stepId, std::vector<IdSerial> states) {
    auto* holder = eng::SceneObject::Create(objectName)->AddComponent<CarriedStates>();
    holder->stepId = stepId;
    holder->states = std::move(states);
    TrackManager::instance().onEnterStep.AddListener(holder, [holder](const TrackStepPtr& step) {
        if (!step || step->Id() != holder->stepId) return;
        PersistenceManager::ApplyStates(holder->states);
        // Emptied so that a further enter event, should one come before the holder is gone, does
        // not apply the states twice.
        holder->states.clear();
        eng::Destroy(holder->gameObject());
    });
    return holder;
}

}  // namespace tomo
