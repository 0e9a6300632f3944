#include "camera/rig/MCSelfInput.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/interface/InterfaceInitializer.h"

namespace tomo {

TOMO_REGISTER(MCSelfInput, eng::Behaviour, fields(targetCamera, scale))

void MCSelfInput::Awake() {
    if (!targetCamera) targetCamera = GetComponent<MCam>();
    if (!targetCamera) eng::Destroy(this);
}

InterfaceInitializer* MCSelfInput::SceneInterface() {
    if (!InterfaceInitializer::HasInstance() && !eng::SceneObject::Find(InterfaceInitializer::objectName))
        return nullptr;
    return InterfaceInitializer::instance();
}

eng::Vector3 MCSelfInput::CameraToWorld(MCam& cam, eng::Vector3 local) {
    eng::Transform* t = cam.camTransform();
    return t->TransformPoint(local) - t->position();
}

}  // namespace tomo
