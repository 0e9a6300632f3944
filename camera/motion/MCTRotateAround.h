#pragma once
// Orbits the camera around the centre within horizontal and vertical angle limits. A horizontal
// limit of 180 or more (or -180 or less) is no limit on that side.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTRotateAround : public MCTRotate {
    TOMO_COMPONENT(MCTRotateAround)

    bool lookAt = true;
    float scale = 1;
    float maxYAngle = 75;
    float minYAngle = -75;
    eng::Ref<eng::Transform> center;
    float maxXAngle = 180;
    float minXAngle = -180;
    // The last step: the horizontal turn applied and the angle asked for.
    float plusAngle = 0;
    float finalAngle = 0;

    eng::Transform* Centre() const;
    int Priority() override { return 9; }
    void Selected(MCam* cam) override;
    void RotateBy(eng::Vector3 delta, MCam* cam) override { Rotate(delta, cam, false); }
    void Rotate(eng::Vector3 delta, MCam* cam, bool snap);

    // The horizontal turn for a camera at angle h asked to turn by c, within the limits.
    static float HorizontalTurn(float h, float c, float minX, float maxX);
};

}  // namespace tomo
