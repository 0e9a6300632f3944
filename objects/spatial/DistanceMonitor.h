#pragma once
// Reports the distance between two points with the message "DistanceChanged" in its first frame
// and whenever either point moves; FitScale, SmashAlpha and SmashSpeed react to it.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

class DistanceMonitor : public eng::Behaviour {
    TOMO_COMPONENT(DistanceMonitor)

    struct DoublePosition {
        TOMO_RECORD(DoublePosition)
        eng::Vector3 pos1, pos2, middle;
        float distance = 0;
    };

    eng::Ref<eng::Transform> pos1, pos2;
    bool broadcast = false;              // also reach the sender's descendants
    eng::Ref<eng::SceneObject> sender;   // empty: its own object

    static DoublePosition Measure(eng::Vector3 p1, eng::Vector3 p2);

protected:
    void Start() override;
    void Update() override;

private:
    eng::Vector3 lastPos1, lastPos2;
    bool force = true;
};

// The value the distance listeners scale by: the distance, or its inverse with `invert`. A
// distance of zero (below 0.00001, where positions count as equal) has no inverse: it gives 0,
// so the listeners fall back to their offset instead of an infinite alpha or speed.
float DistanceFactor(float distance, bool invert);

}  // namespace tomo
