/*
 * Puts the current mark's material on the object's renderer as its shared material, with no copy
 * made here.
 */
#include "objects/tracks/looks/ChangeMaterialDuringAnimation.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(AnimationMaterialMark, TweenMark, fields(material))
TOMO_REGISTER(ChangeMaterialDuringAnimation, Tween, fields(marks))

void ChangeMaterialDuringAnimation::Calculate() {
    const AnimationMaterialMark* m = mark();
    auto* renderer = GetComponent<eng::Renderer>();
    // The setter is called only when the material differs. A mark without a material passes null
    // on.
    if (m && renderer && renderer->sharedMaterial() != m->material) renderer->SetSharedMaterial(m->material);
}

}  // namespace tomo
