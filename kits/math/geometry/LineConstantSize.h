#pragma once
// A straight line between two anchors whose width at each end grows with that end's distance
// from the camera, so that it keeps one size on screen. Removes itself when an anchor or the
// material is missing.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class LineConstantSize : public eng::Behaviour {
    TOMO_COMPONENT(LineConstantSize)

    float width = 1;  // width per unit of camera distance
    eng::Ref<eng::Transform> startAnchor;
    eng::Ref<eng::Transform> endAnchor;
    std::shared_ptr<eng::Material> material;
    eng::Ref<eng::Camera> targetCamera;  // the main camera when empty
    bool autoUpdate = true;

    eng::LineRenderer* lineRenderer() const { return line.get(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void InitLine();
    void SetWidths();
    void UpdatePositions();
    float StartWidth() const { return RelativeWidth(width, startAnchor.get()); }
    float EndWidth() const { return RelativeWidth(width, endAnchor.get()); }
    float RelativeWidth(float w, const eng::Transform* target) const;

    eng::Ref<eng::LineRenderer> line;
};

}  // namespace tomo
