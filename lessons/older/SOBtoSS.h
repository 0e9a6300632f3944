#pragma once
// Authoring converter: turns the older step objects under `sceneSteps` into set-up holders under
// the step set-up manager `SSMan`, with the step set-ups their commands amount to, and lists each
// holder for its step. Every run adds new holders; a step converted twice keeps its first.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class StepSetupManager;

class SOBtoSS : public eng::Behaviour {
    TOMO_COMPONENT(SOBtoSS)

    eng::Ref<StepSetupManager> SSMan;
    eng::Ref<eng::SceneObject> sceneSteps;

    // Converts every active step object under `sceneSteps` (itself included), leaving out this
    // object and the camera guides.
    void LetItBe();
    // Converts one step object: the holder named by its step id ("Step - " removed).
    void GiveSSToGO(eng::SceneObject* stepObject);
    // The same, giving the new holder (null when nothing was converted).
    eng::SceneObject* Convert(eng::SceneObject& stepObject);

private:
    bool Excluded(const eng::SceneObject& o) const;
};

}  // namespace tomo
