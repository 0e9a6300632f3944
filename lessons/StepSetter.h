#pragma once
// The step setter: carries a step selection across a scene load and makes it about 0.3 s after
// the target scene became active, instead of that scene's own initial set-up.
#include <string>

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

protected:
    void Update() override;

private:
    eng::Routine SelectLater();
};

}  // namespace tomo
