#pragma once
// A quadratic curve from its own object through the pull of B to C.
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "kits/math/geometry/arcs/CurveLine.h"
#include "kits/math/geometry/arcs/TrianglePoints.h"

namespace tomo {

class DrawArcLine : public CurveLine {
    TOMO_COMPONENT(DrawArcLine)

    eng::Ref<eng::Transform> B;
    eng::Ref<eng::Transform> C;
    static constexpr int kMostPoints = 4096;
    int pointCount = 20;  // below 1 counts as 1, above kMostPoints as kMostPoints
    bool drawGizmo = true;

    void Reload();
    void UpdatePoints();

protected:
    void Start() override;
    void Update() override;

private:
    TrianglePoints triangle_;
    bool ready_ = false;
};

}  // namespace tomo
