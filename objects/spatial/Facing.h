#pragma once
// Components that turn their object toward the camera or a target.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

// Faces the main camera after every frame's updates, optionally only about its own up axis,
// then adds `offsets` (Euler degrees) to its angles.
class AlwaysFaceCamera : public eng::Behaviour {
    TOMO_COMPONENT(AlwaysFaceCamera)
    bool lockY = false;
    eng::Vector3 offsets;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    eng::Ref<eng::Transform> mainCamera;
};

// Turns toward `target` at `speed` (at once when it is 0 or less), then sends `updateMessage`
// to every object of `toUpdate`.
class LookAtTarget : public eng::Behaviour {
    TOMO_COMPONENT(LookAtTarget)
    eng::Ref<eng::Transform> target;
    float speed = 8;
    std::vector<eng::Ref<eng::SceneObject>> toUpdate;
    std::string updateMessage = "DoUpdate";

protected:
    void LateUpdate() override;
};

// Looks at the camera controller with identifier `camId` (the default one when empty), which
// must exist when this component is made.
class LookAtMCam : public LookAtTarget {
    TOMO_COMPONENT(LookAtMCam)
    std::string camId;

protected:
    void Awake() override;
};

class LookAtTargetInEditor : public eng::Behaviour {
    TOMO_COMPONENT(LookAtTargetInEditor)
    eng::Ref<eng::Transform> target;
    eng::Vector3 cameraUp = eng::Vector3::up;

protected:
    void Update() override;
};

}  // namespace tomo
