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
    // Restyles the line and, when `always` or anything it is drawn from changed, rebuilds it.
    void Refresh(bool always);
    void DrawArc(int degrees, eng::Vector3 a, eng::Vector3 b, eng::Vector3 c);
    void DrawSquare(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c);
    void PlaceLabel(eng::Vector3 at, bool show);

    // What the vertices were last built from.
    struct Drawn {
        eng::Vector3 a, b, c;
        float radius = 0, hideAtDegree = 0;
        bool squareAtAngle = false;
        eng::SceneObject* label = nullptr;
        eng::LineRenderer* renderer = nullptr;
        bool operator==(const Drawn&) const = default;
    };

    TrianglePoints triangle_;
    eng::Ref<eng::SceneObject> myDummy;
    bool ready_ = false;
    Drawn drawn_;
    bool drawnValid_ = false;
    // Where the last build put the label, and whether it showed it.
    bool labelPlaced_ = false;
    bool labelShown_ = false;
    eng::Vector3 labelAt_;
};

}  // namespace tomo
