#pragma once
// Moves the render queue of the materials of its object (or of its whole hierarchy) once, on its
// first frame: earlier by `pushBackInQueueBy` (0 or negative), or to the fixed queue `hardSet`
// when that is not 0. A changed `hardSet` is applied again on the next frame; the shift is never
// applied twice. Descendants that carry their own component are left to it. Other kits that
// create materials on such an object add `pushBackInQueueBy` to their queues themselves.
#include "engine/core/objects/Component.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class AlterMaterialRenderQueue : public eng::Behaviour {
    TOMO_COMPONENT(AlterMaterialRenderQueue)

    int pushBackInQueueBy = 0;
    bool alterAllMaterial = false;  // every material of a renderer, not only its main one
    bool applyToHierarchy = false;
    int hardSet = 0;  // 0: none

    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyTo(eng::SceneObject& o);
    void LogQueueOnDeveloperKey();

    int lastHardSet_ = 0;
};

}  // namespace tomo
