#pragma once
// Gives way to the side content panel: after every frame's updates the default camera's viewport
// leaves the panel's share of the screen, the left part in landscape, the bottom part in the
// vertical layout. It re-applies only when the share changes.
#include "camera/viewports/MCSViewPort.h"

namespace tomo {

class MCamViewportControl : public eng::Behaviour {
    TOMO_COMPONENT(MCamViewportControl)

    eng::Ref<MCSViewPort> targetCamera;  // default: the one on the default camera's object
    float lastProp = 0;                  // the panel share applied last

    // Applies a panel share (0 to 1) when it differs from the last one.
    void ApplyShare(float share);

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace tomo
