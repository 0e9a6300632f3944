/*
 * Turns a mesh inside out once at start, reversing both the normals used for lighting and the
 * triangle winding that decides which side faces the viewer.
 */
#include "objects/switches/ReverseNormals.h"

#include <utility>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(ReverseNormals, eng::Behaviour)

void ReverseNormals::Start() {
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    eng::Mesh& mesh = *filter->mesh();
    std::vector<eng::Vector3> normals = mesh.normals();
    for (eng::Vector3& n : normals) n = -n;
    mesh.SetNormals(std::move(normals));
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        std::vector<int> triangles = mesh.GetTriangles(i);
        // Swapping two corners reverses the winding: 0, 1, 2 becomes 1, 0, 2. The bound skips an
        // incomplete last triple.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t], triangles[t + 1]);
        mesh.SetTriangles(std::move(triangles), i);
    }
}

}  // namespace tomo
