#pragma once
// Keeps another object at this object's mirror image across the plane x = 0 (local or world
// coordinates), every frame with autoUpdate and at every drag step on this object.
#include "engine/core/objects/Object.h"
#include "kits/science/optics/LabObjectBehavior.h"

namespace tomo {

class MirroringBehaviour : public LabObjectBehavior {
    TOMO_COMPONENT(MirroringBehaviour)

    bool isLocal = true;
    eng::Ref<eng::SceneObject> toMirror;
    bool keepHeight = false;  // local only: toMirror keeps its own height
    bool autoUpdate = true;

    void UpdateMirror();
    void WasDragged() { UpdateMirror(); }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Transform* self_ = nullptr;
};

}  // namespace tomo
