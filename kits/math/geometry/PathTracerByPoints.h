#pragma once
// A line through a list of scene objects, drawn on a child "PathTracer" and refreshed after
// every frame's updates while `autoUpdate` is on.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Material.h"
#include "kits/math/geometry/AnnotationLineRenderer.h"
#include "kits/math/geometry/TrailSupport.h"

namespace tomo {

class PathTracerByPoints : public eng::Behaviour {
    TOMO_COMPONENT(PathTracerByPoints)

    float startWidth = 1;
    float endWidth = 1;
    std::shared_ptr<eng::Material> traceMaterial;
    bool autoUpdate = true;
    std::vector<eng::Ref<eng::Transform>> points;
    bool lookAtParentColor = false;

    // Rebuilds the line through the points.
    void Clear();
    void Disable() { Clear(); }
    void SetTraceMaterial(std::shared_ptr<eng::Material> mat);
    // Point i of the line = the world position of points[i], for every i in order.
    void RenderLine();

    AnnotationLineRenderer* trail() const { return line.get(); }
    std::string DebugState() const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void StartUp();

    eng::Ref<AnnotationLineRenderer> line;
    TrailStart start_;
};

}  // namespace tomo
