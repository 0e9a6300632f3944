#pragma once
// Selects its object on the camera when enabled (or once at start), optionally snapping the
// camera to a point for a few frames, and unselects it when disabled.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class MCAAutoSelect : public eng::Behaviour {
    TOMO_COMPONENT(MCAAutoSelect)

    std::string targetCam;
    bool onEnable = true;
    bool onDisable = true;
    bool lookAt = false;
    eng::Ref<eng::Transform> snapTo;
    int numberOfFramesToKeepSnapping = 1;

    void Select();
    void UnSelect();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    eng::Routine SnapCameraInPlace();
};

}  // namespace tomo
