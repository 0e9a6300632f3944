#pragma once
// The viewport of a camera controller's camera (and of an optional second camera that shares it),
// set as a normalised size and position.
#include "camera/core/MCam.h"
#include "engine/math/Vector2.h"

namespace tomo {

class MCSViewPort : public eng::Behaviour {
    TOMO_COMPONENT(MCSViewPort)

    eng::Ref<MCam> targetCam;  // default: the controller on the same object
    eng::Ref<MCam> subCamera;  // optional

    // Viewport (position.x, position.y, size.x, size.y) on both cameras; nothing without a
    // target or while the device workaround blocks viewport changes.
    void SetProp(eng::Vector2 size, eng::Vector2 position);

protected:
    void Awake() override;
};

}  // namespace tomo
