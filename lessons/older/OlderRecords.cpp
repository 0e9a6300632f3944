/*
 * Registers the older step records with their fields and exposes one authoring flag.
 */
#include "lessons/older/OlderRecords.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(StepBehaviourSet, void, fields(setID, target, start, Reset, end))
TOMO_REGISTER(StepCameraSet, void, fields(step, stepLookAt))
TOMO_REGISTER(ObjectBehavioursIndex, void, fields(containsMesh, containsCutted, containsHighlight, isAnimated))
TOMO_REGISTER(CameraPointOfInterest, eng::Behaviour)

namespace {
struct CustomToolFlags {
    bool customStepObjectBehaviour = false;
};
}  // namespace

// Returns a reference into the engine's CustomToolFlags, so callers can set the flag as well as
// read it. It starts as false.
bool& QorCustomTools::customStepObjectBehaviour() { return eng::Subsystem<CustomToolFlags>().customStepObjectBehaviour; }

}  // namespace tomo
