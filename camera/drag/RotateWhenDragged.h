#pragma once
// Turns its object when it is dragged: about the main camera's axes (left-right about the
// camera's down vector, up-down about its right vector), or about one axis within angle limits
// measured from a reference forward direction.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace tomo {

class RotateWhenDragged : public eng::Behaviour {
    TOMO_COMPONENT(RotateWhenDragged)

    float horizontalSensitivity = 0.2f;  // degrees per pixel
    float verticalSensitivity = 0.2f;
    eng::Ref<eng::SceneObject> centerOfRotation;
    bool globalRayCasting = false;
    bool restartOnEnable = false;
    bool useCameraAxis = true;
    eng::Vector3 alternativeAxis{0, 1, 0};
    bool isLocal = false;
    float minimumRotation = 0;  // degrees, single-axis mode
    float maximumRotation = 0;

    // Kept.
    bool initialized = false;
    eng::Quaternion startRot;
    eng::Vector3 origDirection;

    void WasDragged(eng::Vector2 delta);
    // The signed angle in degrees between the object's forward direction and origDirection.
    float Deviation() const;
    std::string DebugState() const override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    eng::Vector3 Centre() const;
    eng::Vector3 Axis() const;
    void TurnAboutCamera(eng::Vector2 delta);
    void TurnAboutAxis(eng::Vector2 delta);
};

}  // namespace tomo
