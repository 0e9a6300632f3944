#pragma once
// A quadratic arc between two scene objects, bent sideways by `arcDistPerc` of their distance
// (across the start object's up direction), redrawn whenever either end moves.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class ArcRenderer : public eng::Behaviour {
    TOMO_COMPONENT(ArcRenderer)

    eng::Ref<eng::Transform> start;
    eng::Ref<eng::Transform> end;
    float startWidth = 0.1f;
    float endWidth = 0.15f;
    float arcDistPerc = 0.1f;
    static constexpr int kMostSegments = 4096;
    int segments = 10;  // below 1 counts as 1, above kMostSegments as kMostSegments
    std::shared_ptr<eng::Material> mat;

    void DrawArc();
    eng::LineRenderer* lineRenderer() const { return line.get(); }
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::LineRenderer> line;
    eng::Vector3 lastStartPos;
    eng::Vector3 lastEndPos;
};

}  // namespace tomo
