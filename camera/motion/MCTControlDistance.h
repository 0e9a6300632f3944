#pragma once
// Keeps the camera between a nearest and a farthest distance from the orbit centre, turns move
// requests into a dolly that slows down near the object, and carries out timed moves along a
// route around the centre.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTControlDistance : public MCTMove {
    TOMO_COMPONENT(MCTControlDistance)

    float maxDistance = 10;
    float minDistance = 1;
    float moveTime = 1;
    float totalMoveTime = 1;
    float moveProp = 0.5f;
    bool lookAt = true;
    bool transformScale = true;
    bool normalizeScaleTransforms = true;
    eng::Ref<eng::Transform> center;
    eng::Vector3 startPoint, endPoint;
    eng::Ref<eng::Transform> endTransform;
    eng::Ref<MCam> cam;
    bool snapping = false;
    float lossyScaleMagnitudeReference = 0;

    float minDistanceR() const;
    float maxDistanceR() const;
    // The orbit centre: `center`, else the object's own transform.
    eng::Transform* Centre() const;

    int Priority() override { return 5; }
    void Selected(MCam* cam) override;
    void MoveTo(eng::Vector3 position, MCam* cam) override;
    void MoveTo(eng::Transform* moveTarget, MCam* cam) override;
    void MoveBy(eng::Vector3 delta, MCam* cam) override;
    void MoveStep(eng::Vector3 startPoint, eng::Vector3 endPoint, MCam* cam, float moveTime) override;
    void CheckDistance(MCam* cam);
    void CheckDistance();
    void SetLossyScaleMagnitudeReference(float newReference);

    void Tick(float t);

private:
    float ScaleFactor() const;
    void StartMove(eng::Vector3 position, eng::Transform* moveTarget, MCam* cam);
};

}  // namespace tomo
