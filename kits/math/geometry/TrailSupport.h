#pragma once
// The start-up shared by the trail components: the child "PathTracer" with its line, and the
// render-queue shift of the traced object's AlterMaterialRenderQueue, put on a copy of the
// trail material made once per trail so the shared material and its other users keep theirs.
#include <memory>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Material.h"
#include "kits/math/geometry/AnnotationLineRenderer.h"

namespace tomo {

class TrailStart {
public:
    // Makes the child "PathTracer" under `traced`, its line drawn from startWidth (oldest point)
    // to endWidth (newest) with the trail material.
    AnnotationLineRenderer* MakeLine(eng::SceneObject& traced, float startWidth, float endWidth,
                                     const std::shared_ptr<eng::Material>& traceMaterial);
    // Destroys the child made last, so a restart leaves nothing behind.
    void DropLine();
    // The colour of the traced object's own renderer copied into the shared trail material
    // (and into the trail's shifted copy, which would otherwise not show it).
    void CopyParentColour(eng::SceneObject& traced, const std::shared_ptr<eng::Material>& traceMaterial);

private:
    std::shared_ptr<eng::Material> MaterialFor(eng::SceneObject& traced, const std::shared_ptr<eng::Material>& m);

    eng::Ref<eng::SceneObject> child_;
    std::shared_ptr<eng::Material> shifted_;    // the per-trail copy, once made
    std::shared_ptr<eng::Material> shiftedOf_;  // the material it copies
};

}  // namespace tomo
