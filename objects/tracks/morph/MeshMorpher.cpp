/*
 * Shows a blend of two neighbouring source meshes in a private copy of the first one. Awake makes
 * the copy and gives it to the mesh filter. Calculate works out a fractional mesh index, SetMorph
 * splits it into a pair and a weight, and SetComplexMorph blends the vertices and swaps them into
 * the copy. The last blend is remembered to skip repeats, and the replaced vertex array is kept
 * for reuse.
 */
#include "objects/tracks/morph/MeshMorpher.h"

#include <algorithm>
#include <cmath>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(MeshMorpherMark, TweenMark, fields(startMesh, endMesh))
TOMO_REGISTER(MeshMorpher, Tween, fields(marks, m_Meshes), methods(SetMorph))

namespace {

// out = a + (b - a) × w over n coordinates, four at a time where the processor allows.
void Blend(const float* a, const float* b, float* out, size_t n, float w) {
    size_t k = 0;
#if defined(__SSE2__)
    const __m128 weight = _mm_set1_ps(w);
    // Runs only while four whole values remain. With n = 10, two rounds cover 0 to 7 and the plain
    // loop below finishes 8 and 9; without SSE2 that loop does all the work.
    for (; k + 4 <= n; k += 4) {
        // Unaligned loads and stores are used because a pointer into a vertex array need not lie
        // on a 16-byte boundary.
        __m128 from = _mm_loadu_ps(a + k);
        __m128 to = _mm_loadu_ps(b + k);
        _mm_storeu_ps(out + k, _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), weight)));
    }
#endif
    for (; k < n; ++k) out[k] = a[k] + (b[k] - a[k]) * w;
}

}  // namespace

void MeshMorpher::Awake() { SetUp(); }

// All checks come before the object is changed. After a failure m_Mesh is still null, which makes
// later morphs return early.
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
    // The object's own copy of the first mesh, even when the filter already had a copy of its own
    // (whose mesh() would hand back the source itself).
    filter->sharedMesh = m_Meshes[0];
    m_Mesh = std::make_shared<eng::Mesh>(*m_Meshes[0]);
    // The copy drops the source's path and gets a name of its own, which tells it apart from the
    // source mesh.
    m_Mesh->path.clear();
    m_Mesh->name += " Instance";
    filter->SetMesh(m_Mesh);
    return true;
}

void MeshMorpher::Calculate() {
    // The index may also run backwards: from mesh 3 to mesh 1 at deviation 0.25 it is 3 + 0.25 ×
    // (-2) = 2.5.
    if (const MeshMorpherMark* m = mark())
        SetMorph(static_cast<float>(m->startMesh) + DeviationOf(*m) * static_cast<float>(m->endMesh - m->startMesh));
}

void MeshMorpher::SetMorph(float t) {
    int count = static_cast<int>(m_Meshes.size());
    if (count < 2) return;
    // Keeps i + 1 inside the row. With 4 meshes, t = 3 gives i = 2 and weight 1, so the last mesh
    // is reached as the far end of the last pair; a negative t gives i = 0 and weight 0.
    int i = std::clamp(static_cast<int>(std::trunc(t)), 0, count - 2);
    SetComplexMorph(i, i + 1, std::clamp(t - static_cast<float>(i), 0.0f, 1.0f));
}

void MeshMorpher::SetComplexMorph(int srcIndex, int dstIndex, float t) {
    if (!m_Mesh) return;
    // The weight is compared with a tolerance, so a tiny change in t does not rebuild the
    // vertices.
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
    // The shortest of the three counts limits the blend, which keeps Blend from reading past
    // either source.
    size_t shared = std::min({size, a.size(), b.size()});
    // The array the mesh gave back last time is refilled: no allocation while the length stays.
    std::vector<eng::Vector3> vertices = std::move(spare_);
    vertices.resize(size);
    // Each vertex is passed as three floats in a row, so eng::Vector3 must hold just x, y and z
    // without padding. The test for zero is needed because an empty vector has no element 0.
    if (shared > 0) Blend(&a[0].x, &b[0].x, &vertices[0].x, shared * 3, w);
    // The reused array still holds older positions, so vertices beyond the shared count must be
    // cleared here; resize only initialises newly added ones.
    std::fill(vertices.begin() + static_cast<std::ptrdiff_t>(shared), vertices.end(), eng::Vector3::zero);
    // Reported once per component, as a morph can run very often.
    if (shared < size && !reportedShortSource_) {
        reportedShortSource_ = true;
        eng::Log::Warning("MeshMorpher on " + name() + ": a source mesh has fewer vertices than the morphed mesh; " +
                          "the vertices it lacks stay at the origin");
    }
    // The new array goes in and the old one comes back as the spare, so the two buffers trade
    // places with each morph.
    spare_ = m_Mesh->ExchangeVertices(std::move(vertices));
    // Saved last, so a call that returned early is not mistaken for a blend on show.
    m_SrcMesh = srcIndex;
    m_DstMesh = dstIndex;
    m_Weight = t;
}

}  // namespace tomo
