#pragma once
// The step set-up authoring commands, as plain functions over a loaded scene: the trees of a
// scene file read without running (scenefiles::BuildRoots) or a live scene. Each returns what it
// changed, one line per change, for the `tomo steps` command to print.
//
// - FillSteps: an entry (with no holders) for each step of the track, in track order, that the
//   manager's sceneSetup lacks.
// - MakeObjects: for each entry, a holder named as the step under the manager's object, with an
//   SSActivateGOs; when the scene has "UniqueLessonManager", each of its stepsSetup records of that
//   step with a toSelect makes the SSActivateGOs activate exactly that object and adds an
//   SSSetCameraTarget aimed at it (snapping to its MCTGDefault's camera position and centre).
// - PurgeEmptyCameraTarget: drops every entry with a missing holder (its scan stops there) or a
//   holder whose SSSetCameraTarget has no target; such holders are destroyed at once.
// - CheckCameraOrder: in each entry of two holders or more, the last holder but the last one that
//   has an SSSetCameraTarget is swapped with the last holder, so that the camera moves last; every
//   other such holder logs "Warnning! Multiple Camera Targets on " + its name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/SceneObject.h"

namespace tomo {

class StepSetupManager;

// The root objects of the scene being edited.
struct AuthoringScene {
    std::vector<eng::SceneObject*> roots;

    // The first object of that name, depth first through the roots, inactive ones included.
    eng::SceneObject* Find(std::string_view name) const;
    // The scene's step set-up manager: on "StepSetupManager", else the first one; null if none.
    StepSetupManager* Manager() const;
};

struct AuthoringChanges {
    std::vector<std::string> lines;
    bool empty() const { return lines.empty(); }
};

namespace StepAuthoring {
AuthoringChanges FillSteps(StepSetupManager& manager, const std::vector<std::string>& trackSteps);
AuthoringChanges MakeObjects(StepSetupManager& manager, const AuthoringScene& scene);
AuthoringChanges PurgeEmptyCameraTarget(StepSetupManager& manager);
AuthoringChanges CheckCameraOrder(StepSetupManager& manager);
}  // namespace StepAuthoring

}  // namespace tomo
