#pragma once
// Components that place their object by others: a copy of a target's coordinates, a softened
// copy of an influence's movement, the middle of two objects, a stretch between two points and a
// scale that grows as two objects approach.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

class PositionCopyBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(PositionCopyBehaviour)

    enum class axisType { All, X, Y, Z, XY, YZ, XZ, None };

    bool copyRotation = false;
    bool localPosition = false;
    axisType orientation = axisType::All;
    eng::Ref<eng::Transform> targetTrans, trans;
    eng::Ref<eng::SceneObject> target;
    // Any non-empty text makes the target the object registered as "MainCamera".
    std::string cameraReference;

    void WasDragged();
    void DoUpdate();

protected:
    void Start() override;
    void LateUpdate() override { DoUpdate(); }
};
TOMO_ENUM(PositionCopyBehaviour::axisType, All, X, Y, Z, XY, YZ, XZ, None)

class SoftInfluenceBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(SoftInfluenceBehaviour)

    enum class Axis { Full, XY, XZ, YZ, X, Y, Z };

    Axis influenceAxis = Axis::Full;
    bool mirrored = false;
    float influenceFactor = 1;
    eng::Ref<eng::Transform> influence;

    void WasDragged();

protected:
    void Start() override;
    void LateUpdate() override { WasDragged(); }

private:
    eng::Vector3 thisStartPos, thatStartPos;
    bool started_ = false;
};
TOMO_ENUM(SoftInfluenceBehaviour::Axis, Full, XY, XZ, YZ, X, Y, Z)

class StayInMiddle : public eng::Behaviour {
    TOMO_COMPONENT(StayInMiddle)
    eng::Ref<eng::Transform> t1, t2;

protected:
    void Update() override;
};

class Exp_MiddleFollow : public eng::Behaviour {
    TOMO_COMPONENT(Exp_MiddleFollow)
    eng::Ref<eng::Transform> transformA, transformB;

protected:
    void Update() override;
};

// Sits halfway between two points, faces the end one and scales by the length of the x-y part
// of the span (z is left out of the length).
class StreachBetween : public eng::Behaviour {
    TOMO_COMPONENT(StreachBetween)
    eng::Ref<eng::Transform> startPoint, endPoint;
    float prop = 1;
    eng::Vector3 up = eng::Vector3::up;

protected:
    void Start() override;
    void Update() override;
};

class SizeByDistance : public eng::Behaviour {
    TOMO_COMPONENT(SizeByDistance)
    bool active = false;
    float influenceFactor = 0.2f;
    eng::Ref<eng::Transform> objectToResize, toCompare;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float startingDistance = 0;
    eng::Vector3 startingSize;
    float distance = 0;
    bool started_ = false;
};

}  // namespace tomo
