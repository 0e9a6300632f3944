/*
 * These components aim their object each frame. AlwaysFaceCamera and LookAtTarget do so in
 * LateUpdate, after that frame's updates have moved things; LookAtMCam merely picks a target in
 * Awake and leaves the turning to LookAtTarget. LookAtTargetInEditor turns at once, in Update.
 */
#include "objects/spatial/Facing.h"

#include <algorithm>

#include "camera/core/MCam.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(AlwaysFaceCamera, eng::Behaviour, fields(lockY, offsets))
TOMO_REGISTER(LookAtTarget, eng::Behaviour, fields(target, speed, toUpdate, updateMessage))
TOMO_REGISTER(LookAtMCam, LookAtTarget, fields(camId))
TOMO_REGISTER(LookAtTargetInEditor, eng::Behaviour, fields(target, cameraUp))

namespace {
// Closer than this the target gives no direction to turn to.
constexpr float kNoDirection = 0.001f;
}  // namespace

void AlwaysFaceCamera::Start() {
    // Taken once: a main camera that appears or changes later is not picked up.
    if (eng::Camera* cam = eng::Camera::main()) mainCamera = cam->transform();
}

void AlwaysFaceCamera::LateUpdate() {
    const eng::Transform* cam = mainCamera.get();
    if (!cam) return;
    eng::Transform* self = transform();
    if (lockY) {
        const eng::Vector3 up = self->up();
        const eng::Vector3 camPos = cam->position();
        // Removes the camera's height along the up axis: with the object at height 1 and the
        // camera at 5, rise is 4 and the aim point lies at height 1.
        const float rise = eng::Vector3::Dot(camPos - self->position(), up);
        self->LookAt(camPos - up * rise, up);
    } else {
        self->LookAt(cam->position(), cam->up());
    }
    // LookAt has just set the rotation anew, so the offsets do not pile up from frame to frame.
    self->SetEulerAngles(self->eulerAngles() + offsets);
}

void LookAtTarget::LateUpdate() {
    const eng::Transform* to = target.get();
    if (!to) return;
    eng::Transform* self = transform();
    if (speed > 0) {
        const eng::Vector3 direction = to->position() - self->position();
        if (direction.magnitude() > kNoDirection) {
            // A share of the remaining turn, not an angle: speed 8 at 0.02 s covers 0.16 of it,
            // and from 0.125 s on the turn is completed in one frame.
            const float step = std::clamp(speed * eng::Time::deltaTime(), 0.0f, 1.0f);
            self->SetRotation(eng::Quaternion::Slerp(self->rotation(), eng::Quaternion::LookRotation(direction), step));
        }
    } else {
        self->LookAt(*to);
    }
    const eng::Name message(updateMessage);
    for (const auto& ref : toUpdate)
        if (eng::SceneObject* o = ref.get()) o->SendMessage(message, {}, false);
}

void LookAtMCam::Awake() {
    MCam* cam = camId.empty() ? nullptr : MCam::GetInstance(camId);
    // Also the fallback when no controller has the given identifier; with none at all, `target`
    // keeps its value.
    if (!cam) cam = MCam::GetInstance();
    if (cam) target = cam->transform();
}

void LookAtTargetInEditor::Update() {
    if (const eng::Transform* to = target.get()) transform()->LookAt(*to, cameraUp);
}

}  // namespace tomo
