#pragma once
// A polyline held as a list of world points and drawn by a line renderer on its own object:
// the building block of trails and of the reference lines other kits draw. The renderer shows
// exactly the points, in order, after every operation. Init must come before any other call.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class AnnotationLineRenderer : public eng::Behaviour {
    TOMO_COMPONENT(AnnotationLineRenderer)

    float width = 0;
    float _width = 0;
    std::shared_ptr<eng::Material> material;  // the asset itself, not a copy
    float minLenghtAtSplit = 0.02f;
    eng::Vector3 centre;

    // One width for both ends; under an orthographic main camera it is scaled by 5 x the
    // camera's size so that it keeps its look on screen.
    void Init(float width, std::shared_ptr<eng::Material> material);
    void Init(float startWidth, float endWidth, std::shared_ptr<eng::Material> material);
    void Init(float width, std::shared_ptr<eng::Material> material, const std::vector<eng::Vector3>& pos);

    // Appends at index == count, replaces below it; beyond it logs and changes nothing.
    void SetPosition(int index, eng::Vector3 pos);
    // Keeps the points from index on (index == count empties the line).
    void RemoveAllPointsBefore(int index);
    const std::vector<eng::Vector3>& GetPositions() const { return positions; }
    int count() const { return static_cast<int>(positions.size()); }
    void Reset();
    void SetWidth(float width);
    void SetMaterial(std::shared_ptr<eng::Material> mat);
    void SetCentre(eng::Vector3 c) { centre = c; }
    void Show() { SetShow(true); }
    void Hide() { SetShow(false); }
    void SetShow(bool show);
    // Cuts a gap of radius `size` around point `index`: the pieces before and after it become
    // lines of their own under the same parent (too short ones are dropped) and this line's
    // object is deactivated.
    void SplitAt(int index, float size);

    eng::LineRenderer* lineRenderer() const { return line.get(); }
    std::string DebugState() const override;

private:
    void MakeRenderer(float startWidth, float endWidth, std::shared_ptr<eng::Material> mat);
    void SyncRenderer();
    AnnotationLineRenderer* Piece(int from, int to, int step);

    std::vector<eng::Vector3> positions;
    eng::Ref<eng::LineRenderer> line;
};

}  // namespace tomo
