#pragma once
// Marks the object that the annotation tools annotate while the camera has no selected object,
// such as a flat plot that nothing selects. Give the object a persistent identifier
// (PObjectReference) so that its annotations come back from saved states and class files.
#include "engine/core/objects/Component.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class AnnotationSceneHost : public eng::Behaviour {
    TOMO_COMPONENT(AnnotationSceneHost)

    // The active scene's host object, or null when the scene offers none.
    static eng::SceneObject* Find();
};

}  // namespace tomo
