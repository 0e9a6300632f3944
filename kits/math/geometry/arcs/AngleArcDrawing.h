#pragma once
// Marks the angle at its own object between B and C: an arc of 1-degree steps at `radius`, or
// a square corner for a right angle when `squareAtAngle` is on, with a label placed on it.
#include <memory>

#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "kits/math/geometry/arcs/CurveLine.h"
#include "kits/math/geometry/arcs/TrianglePoints.h"

namespace tomo {

class AngleArcDrawing : public CurveLine {
    TOMO_COMPONENT(AngleArcDrawing)

    eng::Ref<eng::Transform> B;
    eng::Ref<eng::Transform> C;
    float radius = 0.45f;
    bool squareAtAngle = false;
    eng::Ref<eng::SceneObject> textAnchor;
    float hideAtDegree = 10;
    float sphereSize = 0.007f;

    // Material and triangle again.
    void Reload();
    void UpdatePoints();
    const TrianglePoints& triangle() const { return triangle_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FillTriangle();
    void DrawArc(int degrees, eng::Vector3 a, eng::Vector3 b, eng::Vector3 c);
    void DrawSquare(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c);
    void PlaceLabel(eng::Vector3 at, bool show);

    TrianglePoints triangle_;
    eng::Ref<eng::SceneObject> myDummy;
    bool ready_ = false;
};

}  // namespace tomo
