/*
 * Turns pointer movement into rotation about a centre point. Start() makes sure a DragByCollider
 * sits on the object, whose messages call WasDragged(), and records the rotation that OnEnable()
 * can restore. WasDragged() picks the camera mode, which has no limits, or the single-axis mode,
 * where each step is applied first, then measured and pulled back if it went too far.
 */
#include "camera/drag/RotateWhenDragged.h"

#include "camera/input/DragByCollider.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(RotateWhenDragged, eng::Behaviour,
              fields(horizontalSensitivity, verticalSensitivity, centerOfRotation, globalRayCasting, restartOnEnable,
                     useCameraAxis, alternativeAxis, isLocal, minimumRotation, maximumRotation),
              methods(WasDragged))

void RotateWhenDragged::Start() {
    auto* drag = GetComponent<DragByCollider>();
    if (!drag) drag = gameObject()->AddComponent<DragByCollider>();
    drag->globalRayCasting = globalRayCasting;
    if (!centerOfRotation) centerOfRotation = gameObject();
    origDirection = transform()->forward();
    startRot = transform()->rotation();
    initialized = true;
}

void RotateWhenDragged::OnEnable() {
    origDirection = transform()->forward();
    // Until Start() has stored startRot there is no rotation to restore, so an enable before it
    // leaves the object as it is.
    if (initialized && restartOnEnable) transform()->SetRotation(startRot);
}

eng::Vector3 RotateWhenDragged::Centre() const {
    eng::SceneObject* c = centerOfRotation.get();
    return (c ? c : gameObject())->transform()->position();
}

eng::Vector3 RotateWhenDragged::Axis() const {
    return isLocal ? transform()->TransformDirection(alternativeAxis) : alternativeAxis;
}

void RotateWhenDragged::WasDragged(eng::Vector2 delta) {
    if (useCameraAxis)
        TurnAboutCamera(delta);
    else
        TurnAboutAxis(delta);
}

void RotateWhenDragged::TurnAboutCamera(eng::Vector2 delta) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Transform* c = cam->transform();
    transform()->RotateAround(Centre(), -c->up(), delta.x * horizontalSensitivity);
    transform()->RotateAround(Centre(), c->right(), delta.y * verticalSensitivity);
}

// Angle() is unsigned, 0 to 180, so the side comes from the right vector. When forward has swung
// 30 degrees toward the right, the right vector stands 120 degrees from origDirection and the
// result is -30.
float RotateWhenDragged::Deviation() const {
    float a = eng::Vector3::Angle(transform()->forward(), origDirection);
    return eng::Vector3::Angle(transform()->right(), origDirection) > 90 ? -a : a;
}

void RotateWhenDragged::TurnAboutAxis(eng::Vector2 delta) {
    eng::Transform* t = transform();
    t->RotateAround(Centre(), Axis(), (delta.x + delta.y) * horizontalSensitivity);
    float a = Deviation();
    float limit = 0;
    if (a < minimumRotation)
        limit = minimumRotation;
    else if (a > maximumRotation)
        limit = maximumRotation;
    else
        return;
    // Back to the reference direction, then out to the limit on the same side.
    t->LookAt(t->position() + origDirection, t->up());
    // With both limits at their default 0 this turns by nothing, so the object faces the reference
    // direction again after each step.
    t->RotateAround(Centre(), Axis(), -limit);
}

std::string RotateWhenDragged::DebugState() const {
    if (useCameraAxis) return {};
    return "deviation " + eng::FixedText(Deviation(), 1);
}

}  // namespace tomo
