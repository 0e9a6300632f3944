/*
 * Copies the current mark's rendererActive to the object's renderer, with no blending.
 */
#include "objects/tracks/looks/RendererControl.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(RendererMark, TweenMark, fields(rendererActive))
TOMO_REGISTER(RendererControl, Tween, fields(marks))

void RendererControl::Calculate() {
    const RendererMark* m = mark();
    // Looked up on each call; without a renderer nothing happens.
    auto* renderer = GetComponent<eng::Renderer>();
    if (m && renderer) renderer->SetEnabled(m->rendererActive);
}

}  // namespace tomo
