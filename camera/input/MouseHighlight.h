#pragma once
// Hover highlight: in every frame in which the pointer rests on its object's collider (the
// nearest collider under the mouse as seen from the main camera) it restarts its colour fade, so
// the object holds the fade's start colour while hovered and fades out once the pointer leaves.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "kits/science/effects/ColorFade.h"

namespace tomo {

class MouseHighlight : public eng::Behaviour {
    TOMO_COMPONENT(MouseHighlight)

    eng::Ref<ColorFade> toFade;  // empty: the fade on its own object
    bool enabledHighlight = true;
    float disabledTime = 0;  // seconds until the highlight comes back on

    void EnableHighlight() { enabledHighlight = true; }
    void DisableHighlight() { enabledHighlight = false; }
    // Switches the highlight off for `seconds`.
    void DisableFor(float seconds);
    // Whether the pointer rests on this object's collider now.
    bool PointerIsOver() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
