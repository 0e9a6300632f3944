#pragma once
// What the arc and curve components share: their line renderer, the material (a copy of
// `lineMaterial`, or an additive default), the tiled or stretched and optionally scrolling
// texture, and the width and colours set before each drawing.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class CurveLine : public eng::Behaviour {
    TOMO_COMPONENT(CurveLine)

    std::shared_ptr<eng::Material> lineMaterial;
    float lineSize = 0.05f;
    float tilingFactor = 40;
    bool stretch = true;
    bool animate = false;
    float pannerSpeed = 0.02f;
    float counter = 0;
    eng::Color initialColor = eng::Color::white;
    eng::Color endColor = eng::Color::white;

    // A new copy of the material.
    static std::shared_ptr<eng::Material> CopyMaterial(const std::shared_ptr<eng::Material>& m);
    static eng::Vector3 CreateMiddlePoint(eng::Vector3 p1, eng::Vector3 p2) { return (p1 + p2) * 0.5f; }

    eng::LineRenderer* lineRenderer() const { return lineDraw.get(); }
    const std::shared_ptr<eng::Material>& material() const { return appliedMaterial; }
    std::string DebugState() const override;

protected:
    void FindRenderer();
    void PrepareMaterial();
    // `length` is what the texture is tiled over when not stretched.
    void TreatMaterial(float length);
    void StyleLine();
    bool RendererEnabled() const;
    void SetVertices(std::vector<eng::Vector3> points);

    eng::Ref<eng::LineRenderer> lineDraw;
    std::shared_ptr<eng::Material> appliedMaterial;
};

}  // namespace tomo
