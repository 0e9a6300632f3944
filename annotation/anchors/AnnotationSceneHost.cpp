/*
 * Registers the marker component with the engine and finds its scene object by searching for the
 * component, not by name.
 */
#include "annotation/anchors/AnnotationSceneHost.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnnotationSceneHost, eng::Behaviour)

eng::SceneObject* AnnotationSceneHost::Find() {
    AnnotationSceneHost* host = eng::SceneObject::FindObjectOfType<AnnotationSceneHost>();
    return host ? host->gameObject() : nullptr;
}

}  // namespace tomo
