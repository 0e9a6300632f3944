/*
 * Two small behaviours: one moves its object among its siblings on each enable, the other copies
 * the enabled flag of the parent's renderer to its own renderer on each update.
 */
#include "objects/switches/SceneTweaks.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(MoveSiblingOnEnable, eng::Behaviour, fields(position, setAsLast))
TOMO_REGISTER(RendererLookAtParent, eng::Behaviour)

void MoveSiblingOnEnable::OnEnable() {
    eng::SceneObject* self = gameObject();
    if (position < 0 || setAsLast)
        self->SetAsLastSibling();
    else
        self->SetSiblingIndex(position);
}

void RendererLookAtParent::Update() {
    eng::SceneObject* parent = gameObject()->parent();
    auto* own = GetComponent<eng::Renderer>();
    auto* parents = parent ? parent->GetComponent<eng::Renderer>() : nullptr;
    // Without a parent, or when either object has no renderer, the flag stays as it was.
    if (own && parents) own->SetEnabled(parents->enabled());
}

}  // namespace tomo
