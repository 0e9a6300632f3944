/*
 * Blends the vertices of two neighbouring source meshes into the mesh held in m_Mesh. Awake sets
 * that mesh up, Calculate turns the mark's mesh indices and the deviation into one fractional
 * index, SetMorph splits the index into a pair and a weight, and SetComplexMorph writes the
 * vertices. The last pair and weight are remembered, so a blend already shown is not computed
 * again.
 */
#include "objects/tracks/MeshMorpher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/Renderers.h"

namespace tomo {

TOMO_REGISTER(MeshMorpherMark, TweenMark, fields(startMesh, endMesh))
TOMO_REGISTER(MeshMorpher, Tween, fields(marks, m_Meshes), methods(SetMorph))

void MeshMorpher::Awake() { SetUp(); }

// The checks come before any change to the object. When one fails, m_Mesh is not assigned, and
// SetComplexMorph returns at once while it is null.
bool MeshMorpher::SetUp() {
    for (size_t i = 0; i < m_Meshes.size(); ++i)
        if (!m_Meshes[i]) {
            eng::Log::Error("MeshMorpher mesh  " + std::to_string(i) + " has not been setup correctly");
            return false;
        }
    if (m_Meshes.size() < 2) {
        eng::Log::Error("The mesh morpher needs at least 2 source meshes");
        return false;
    }
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<eng::MeshFilter>();
    filter->sharedMesh = m_Meshes[0];
    m_Mesh = filter->mesh();
    return true;
}

void MeshMorpher::Calculate() {
    // From mesh 1 to mesh 3 at deviation 0.75 the index is 1 + 0.75 × 2 = 2.5, halfway between
    // meshes 2 and 3.
    if (const MeshMorpherMark* m = mark())
        SetMorph(static_cast<float>(m->startMesh) + GetDeviation() * static_cast<float>(m->endMesh - m->startMesh));
}

void MeshMorpher::SetMorph(float t) {
    int count = static_cast<int>(m_Meshes.size());
    if (count < 2) return;
    // The lower index stops at count - 2 so that i + 1 exists. With 3 meshes, t = 2 gives i = 1
    // and weight 1, which is mesh 2 in full.
    int i = std::clamp(static_cast<int>(std::trunc(t)), 0, count - 2);
    SetComplexMorph(i, i + 1, std::clamp(t - static_cast<float>(i), 0.0f, 1.0f));
}

void MeshMorpher::SetComplexMorph(int srcIndex, int dstIndex, float t) {
    if (!m_Mesh) return;
    if (srcIndex == m_SrcMesh && dstIndex == m_DstMesh && eng::Mathf::Approximately(t, m_Weight)) return;
    int count = static_cast<int>(m_Meshes.size());
    if (srcIndex < 0 || srcIndex >= count || dstIndex < 0 || dstIndex >= count) return;
    const eng::Mesh* src = m_Meshes[static_cast<size_t>(srcIndex)].get();
    const eng::Mesh* dst = m_Meshes[static_cast<size_t>(dstIndex)].get();
    if (!src || !dst) return;
    const std::vector<eng::Vector3>& a = src->vertices();
    const std::vector<eng::Vector3>& b = dst->vertices();
    float w = std::clamp(t, 0.0f, 1.0f);
    size_t size = static_cast<size_t>(m_Mesh->vertexCount());
    // Blending stops at the shortest of the three vertex counts, so neither source is read past
    // its end.
    size_t shared = std::min({size, a.size(), b.size()});
    std::vector<eng::Vector3> vertices(size);
    for (size_t i = 0; i < shared; ++i) vertices[i] = a[i] + (b[i] - a[i]) * w;
    if (shared < size && !reportedShortSource_) {
        reportedShortSource_ = true;
        eng::Log::Warning("MeshMorpher on " + name() + ": a source mesh has fewer vertices than the morphed mesh; " +
                          "the vertices it lacks stay at the origin");
    }
    m_Mesh->SetVertices(std::move(vertices));
    // Recorded only once the vertices are written; an early return must not make a skipped blend
    // look like the one on show.
    m_SrcMesh = srcIndex;
    m_DstMesh = dstIndex;
    m_Weight = t;
}

}  // namespace tomo
