#pragma once
// An event card of a history timeline, joined to its point on the axis by a three-point line: on
// its first frame it textures its own material, colours its "ColorCube" parts and draws the line
// from just behind the card to the last "PointOfEvent" under its parent.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/math/geometry/AnnotationLineRenderer.h"

namespace tomo {

class HistoryDomino : public eng::Behaviour {
    TOMO_COMPONENT(HistoryDomino)

    std::shared_ptr<eng::Texture> texture;
    std::shared_ptr<eng::Material> referenceLineMaterial;
    eng::Color eventColor = eng::Color::white;

    AnnotationLineRenderer* line() const { return line_.get(); }

protected:
    void Start() override;

private:
    eng::Vector3 EventPoint() const;
    static constexpr float width = 0.02f;
    eng::Ref<AnnotationLineRenderer> line_;
};

}  // namespace tomo
