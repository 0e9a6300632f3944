#pragma once
// Records of the older step model that scenes may still hold and that nothing reads or writes.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "lessons/StepSetup.h"
#include "lessons/older/ObjectBehaviourAtribute.h"

namespace tomo {

struct StepBehaviourSet {
    TOMO_RECORD(StepBehaviourSet)
    std::string setID;
    eng::Ref<eng::SceneObject> target;
    ObjectBehaviourAtribute start;
    ObjectBehaviourAtribute Reset;
    ObjectBehaviourAtribute end;
};

struct StepCameraSet {
    TOMO_RECORD(StepCameraSet)
    StepSetup step;
    eng::Ref<eng::SceneObject> stepLookAt;
};

struct ObjectBehavioursIndex {
    TOMO_RECORD(ObjectBehavioursIndex)
    bool containsMesh = false;
    bool containsCutted = false;
    bool containsHighlight = false;
    bool isAnimated = false;
};

// A marker on objects the camera may look at.
class CameraPointOfInterest : public eng::Behaviour {
    TOMO_COMPONENT(CameraPointOfInterest)
};

// The custom step-object flag of the authoring tools, kept with the engine.
struct QorCustomTools {
    static bool& customStepObjectBehaviour();
};

}  // namespace tomo
