#pragma once
// A timed sequence of camera selections: after a starting delay the camera selects each rail's
// point in turn, staying at each for the rail's duration.
#include <vector>

#include "engine/core/objects/Component.h"
#include "objects/behaviours/CameraRail.h"

namespace tomo {

class MCam;

class MOCameraMovimentSequence : public eng::Behaviour {
    TOMO_COMPONENT(MOCameraMovimentSequence)

    // Seconds.
    float startingDelay = 0;
    std::vector<CameraRail> rails;

    // Starts the sequence after startingDelay.
    void PlayCameraTrail();
    // Starts the sequence now.
    void StartCameraRail();
    // Cancels a scheduled start and stops the running selections.
    void CancelRails();
    // Finds the scene's camera controller when none is set.
    void Configure();

protected:
    void Update() override;

private:
    eng::Routine SelectAfter(float delay, eng::Ref<eng::SceneObject> point);

    eng::Ref<MCam> targetCamera;
};

}  // namespace tomo
