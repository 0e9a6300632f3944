#pragma once
// Builds a thin tube mesh along a smooth path through its active children (not those named
// "Tube"), and rebuilds it every half second while `liveRefresh` is on, or when C is pressed.
// The tube object "Tube" owns its mesh and material; each rebuild replaces it whole.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/routines/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace tomo {

class PreviewTubeMeshFromPoints : public eng::Behaviour {
    TOMO_COMPONENT(PreviewTubeMeshFromPoints)

    static constexpr int kMostSides = 256;
    static constexpr int kMostSegmentsPerPart = 1024;

    bool liveRefresh = true;
    int numberOfSides = 6;     // 3 to kMostSides
    float radius = 0.003f;
    int segmentsPerPart = 7;   // 1 to kMostSegmentsPerPart, fewer when the tube would pass kMostTubeVertices
    int segmentsWithDoubleSide = 2;
    bool capEnds = false;
    std::shared_ptr<eng::Material> tubeMaterial;  // a new "Diffuse" material when none
    eng::Ref<eng::SceneObject> oldTube;

    void CreatePreview();
    std::shared_ptr<eng::Mesh> CreateMesh() const;
    eng::Routine TimedPreviews(float seconds);

    // The path's frame points for the current children.
    std::vector<eng::Vector3> FramePoints() const;
    bool refreshingNow() const { return refreshing; }

protected:
    void Update() override;

private:
    std::vector<eng::Vector3> ControlPoints() const;
    int Sides() const;
    // The segments of each piece for this many pieces.
    int SegmentsPerPiece(size_t pieces) const;
    bool CPressedAlone() const;

    bool refreshing = false;
};

}  // namespace tomo
