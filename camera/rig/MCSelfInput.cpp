/*
 * Gives the derived input behaviours their controller, and offers helpers for reaching the
 * interface and converting offsets.
 */
#include "camera/rig/MCSelfInput.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSelfInput, eng::Behaviour, fields(targetCamera, scale))

void MCSelfInput::Awake() {
    if (!targetCamera) targetCamera = GetComponent<MCam>();
    // A controller assigned beforehand is kept, even one on another object.
    if (!targetCamera) eng::Destroy(this);
}

LessonInterface* MCSelfInput::SceneInterface() {
    if (!interface_hooks::HasInstance() && !eng::SceneObject::Find(LessonInterface::objectName)) return nullptr;
    return interface_hooks::Instance();
}

eng::Vector3 MCSelfInput::CameraToWorld(MCam& cam, eng::Vector3 local) {
    eng::Transform* t = cam.camTransform();
    // Subtracting the position cancels the translation, leaving a pure offset.
    return t->TransformPoint(local) - t->position();
}

}  // namespace tomo
