#pragma once
// Small keepers of an object's place and look: its child index when enabled, and its renderer
// following the parent's.
#include "engine/core/objects/Component.h"

namespace tomo {

// When enabled, moves the object to a place among its siblings: last for a negative position or
// with setAsLast, otherwise the child index position.
class MoveSiblingOnEnable : public eng::Behaviour {
    TOMO_COMPONENT(MoveSiblingOnEnable)

    int position = 0;
    bool setAsLast = false;

protected:
    void OnEnable() override;
};

// Every frame, the object's renderer is enabled exactly when its parent's renderer is.
class RendererLookAtParent : public eng::Behaviour {
    TOMO_COMPONENT(RendererLookAtParent)

protected:
    void Update() override;
};

}  // namespace tomo
