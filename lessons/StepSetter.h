#pragma once
// The step setter: carries a step selection across a scene load and makes it about 0.3 s after
// the target scene became active, instead of that scene's own initial set-up. A scene loaded
// again also hands it the states its departure does not record, which come back once that step
// has been entered, after the step's own set-ups.
#include <string>
#include <vector>

#include "annotation/PersistData.h"
#include "engine/core/Engine.h"

namespace tomo {

class StartSceneAtParticularStep : public eng::Behaviour {
    TOMO_COMPONENT(StartSceneAtParticularStep)

    static constexpr const char* objectName = "StepSetter";
    // Waits of 0.1 s before the selection.
    static constexpr int waits = 3;

    std::string stepName;
    std::string scene;
    bool selectionStarted = false;
    // Applied through the persistence manager once the step has been entered.
    std::vector<IdSerial> carried;

protected:
    void Update() override;

private:
    eng::Routine SelectLater();
};

// States waiting in the active scene for its step to be entered, then applied through the
// persistence manager; the object goes with the scene when the step never comes.
class CarriedStates : public eng::Behaviour {
    TOMO_COMPONENT(CarriedStates)

    static constexpr const char* objectName = "CarriedStates";

    // A new holder in the active scene, listening for the step.
    static CarriedStates* Create(const std::string& stepId, std::vector<IdSerial> states);

    std::string stepId;
    std::vector<IdSerial> states;
};

}  // namespace tomo
