/*
 * Recomputes the vertices of a target mesh for a fold proportion. Initialize records the vertices
 * and the target's local pose; MorphPoints places the recorded vertices in the world, projects
 * them and converts them to the target's current local space; Morph hands them to the mesh. Each
 * call starts from the recording, not from the last result, so rounding errors do not build up and
 * proportions may come in any order.
 */
#include "kits/math/geometry/globe/MeshToCilinder.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/globe/SphereProjections.h"

namespace tomo {

TOMO_REGISTER(MeshToCilinder, eng::Behaviour, fields(targetTransform, centre, foldingAxis, planeSphere),
              methods(UpdateNormals))

void MeshToCilinder::Start() {
    if (!targetMesh) Initialize();
}

void MeshToCilinder::Initialize() {
    eng::Transform* target = targetTransform.get();
    if (!target) return;
    auto* filter = target->gameObject()->GetComponent<eng::MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        eng::Log::Warning("NO MESH! " + target->gameObject()->name);
        return;
    }
    targetMesh = filter->mesh();
    originalPoints = targetMesh->vertices();
    points.assign(originalPoints.size(), eng::Vector3::zero);
    startPosition = target->localPosition();
    startScale = target->localScale();
    startRotation = target->localRotation();
}

const std::vector<eng::Vector3>& MeshToCilinder::MorphPoints(float prop) {
    // Takes the recording now if Start has not done so or the vertex count has changed; the
    // target's pose at this moment becomes its start pose.
    if (!targetMesh || targetMesh->vertexCount() != static_cast<int>(originalPoints.size())) Initialize();
    eng::Transform* target = targetTransform.get();
    if (!targetMesh || !target || !centre || !foldingAxis) return points;
    const eng::Transform* parent = target->parent();
    // Joins the parent's current matrix to the recorded local pose, so a parent that moves carries
    // the flat layout along.
    const eng::Matrix4x4 start = parent ? parent->localToWorldMatrix() * eng::Matrix4x4::TRS(startPosition, startRotation, startScale)
                                        : eng::Matrix4x4::TRS(startPosition, startRotation, startScale);
    // The target itself may have moved since the recording; its present inverse cancels that move,
    // so the vertices appear at the bent world points.
    const eng::Matrix4x4 toLocal = target->worldToLocalMatrix();
    const auto project = planeSphere ? &SphereProjections::WorldToSphere : &SphereProjections::WorldToCSphereYDist;
    const eng::Vector3 axis = foldingAxis->position();
    // The pushed-away centre is the same for every vertex: work it out once.
    const eng::Vector3 sphere = SphereProjections::PartialCentre(centre->position(), axis, prop);
    // Morph gives this array to the mesh and takes another back, so its length is set again; each
    // element is overwritten below.
    points.resize(originalPoints.size());
    for (size_t i = 0; i < originalPoints.size(); ++i) {
        const eng::Vector3 world = start.MultiplyPoint3x4(originalPoints[i]);
        const eng::Vector3 bent = prop == 0 ? world : project(world, sphere, axis);
        points[i] = toLocal.MultiplyPoint3x4(bent);
    }
    return points;
}

float MeshToCilinder::Morph(float proportion) {
    const auto begin = std::chrono::steady_clock::now();
    MorphPoints(proportion);
    if (targetMesh && targetMesh->vertexCount() == static_cast<int>(points.size()))
        points = targetMesh->ExchangeVertices(std::move(points));
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - begin).count();
}

void MeshToCilinder::UpdateNormals() {
    if (targetMesh) targetMesh->RecalculateNormals();
}

}  // namespace tomo
