#pragma once
// Bends one object's mesh onto the globe, vertex by vertex, for a fold proportion. The object's
// pose and vertices at initialisation are the flat layout every bend starts from.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace tomo {

class MeshToCilinder : public eng::Behaviour {
    TOMO_COMPONENT(MeshToCilinder)

    eng::Ref<eng::Transform> targetTransform;
    eng::Ref<eng::Transform> centre;
    eng::Ref<eng::Transform> foldingAxis;
    bool planeSphere = false;  // true: WorldToSphere; false: WorldToCSphereYDist

    // Bends the mesh; returns the seconds the call took.
    float Morph(float proportion);
    // The bent vertices in the target's current local space; the same array every call (the
    // next call overwrites it), so callers that keep a shape copy it.
    const std::vector<eng::Vector3>& MorphPoints(float prop);
    void UpdateNormals();

    const std::shared_ptr<eng::Mesh>& mesh() const { return targetMesh; }

protected:
    void Start() override;

private:
    void Initialize();

    std::shared_ptr<eng::Mesh> targetMesh;
    std::vector<eng::Vector3> originalPoints;
    std::vector<eng::Vector3> points;
    eng::Vector3 startPosition, startScale;
    eng::Quaternion startRotation;
};

}  // namespace tomo
