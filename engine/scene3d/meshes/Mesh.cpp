/*
 * Stores vertex streams and submesh triangles, and derives bounds and normals from them. The
 * setters check their input against the current vertices, so vertices have to be set before the
 * other streams and the triangles. This keeps each stored index within the vertices, and
 * RecalculateNormals relies on that to index without checks. Each accepted change raises the
 * version, sometimes by more than one.
 */
#include "engine/scene3d/meshes/Mesh.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"

namespace eng {

bool Mesh::Fits(size_t n, const char* stream) const {
    // Zero entries are allowed and remove the stream.
    if (n == 0 || n == vertices_.size()) return true;
    Log::Error(std::string("Mesh: ") + stream + " has " + std::to_string(n) + " entries for " +
               std::to_string(vertices_.size()) + " vertices");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> v) { ExchangeVertices(std::move(v)); }

std::vector<Vector3> Mesh::ExchangeVertices(std::vector<Vector3> v) {
    // After the swap v holds the previous vertices, which are compared below and then handed back.
    vertices_.swap(v);
    // Triangles always fit the vertices they were set with: only fewer vertices can leave some out.
    bool fewer = vertices_.size() < v.size();
    // Streams are kept by length alone: with an unchanged vertex count the old normals stay, even
    // if the shape has moved, until they are set or recalculated.
    if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
    if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
    if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
    for (auto& tris : submeshes_) {
        if (!fewer) break;
        bool fits = true;
        for (int i : tris) fits = fits && i >= 0 && static_cast<size_t>(i) < vertices_.size();
        // One index out of range empties the whole submesh, not just that triangle, but the
        // submesh itself stays so that later ones keep their numbers.
        if (!fits) tris.clear();
    }
    // This also raises the version, so it is not raised here.
    RecalculateBounds();
    return v;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    if (!Fits(n.size(), "normals")) return;
    normals_ = std::move(n);
    ++version_;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!Fits(uv.size(), "uv")) return;
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
    if (!Fits(c.size(), "colors")) return;
    colors_ = std::move(c);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    // There is at least one submesh. Shrinking drops the last ones with their triangles, and
    // growing adds empty ones.
    submeshes_.resize(static_cast<size_t>(std::max(1, count)));
    ++version_;
}

bool Mesh::SetTriangles(std::vector<int> tris, int submesh, bool calculateBounds) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh.SetTriangles: submesh " + std::to_string(submesh) + " out of range");
        return false;
    }
    if (tris.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: index count " + std::to_string(tris.size()) + " is not a multiple of 3");
        return false;
    }
    // All indices are checked before anything is stored, so a refused call leaves the submesh as
    // it was.
    for (int i : tris)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            Log::Error("Mesh.SetTriangles: index " + std::to_string(i) + " out of range for " +
                       std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    submeshes_[static_cast<size_t>(submesh)] = std::move(tris);
    if (calculateBounds) RecalculateBounds();
    ++version_;
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // A shared empty list, so that an unknown submesh can still return a valid reference.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds() {
    ++version_;
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    size_t i = 0;
#if defined(__SSE2__)
    // Four vertices are three registers of coordinates (x y z x, y z x y, z x y z): the same
    // three lanes of minima and maxima, folded together at the end. Morphed meshes recalculate
    // every frame.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // Reads the vertices as one run of floats, which the size check above makes possible.
    const float* p = &vertices_[0].x;
    __m128 lo0 = _mm_setr_ps(p[0], p[1], p[2], p[0]), hi0 = lo0;
    __m128 lo1 = _mm_setr_ps(p[1], p[2], p[0], p[1]), hi1 = lo1;
    __m128 lo2 = _mm_setr_ps(p[2], p[0], p[1], p[2]), hi2 = lo2;
    // Each round takes 12 floats, or four vertices. With 10 vertices this loop covers 8 and the
    // plain loop below covers the last 2.
    for (; i + 4 <= vertices_.size(); i += 4, p += 12) {
        __m128 v0 = _mm_loadu_ps(p), v1 = _mm_loadu_ps(p + 4), v2 = _mm_loadu_ps(p + 8);
        lo0 = _mm_min_ps(lo0, v0);
        hi0 = _mm_max_ps(hi0, v0);
        lo1 = _mm_min_ps(lo1, v1);
        hi1 = _mm_max_ps(hi1, v1);
        lo2 = _mm_min_ps(lo2, v2);
        hi2 = _mm_max_ps(hi2, v2);
    }
    float l[12], h[12];
    _mm_storeu_ps(l, lo0);
    _mm_storeu_ps(l + 4, lo1);
    _mm_storeu_ps(l + 8, lo2);
    _mm_storeu_ps(h, hi0);
    _mm_storeu_ps(h + 4, hi1);
    _mm_storeu_ps(h + 8, hi2);
    for (int j = 0; j < 12; ++j) {
        // Lane j holds axis j % 3: lane 3 is x, lane 4 is y and lane 8 is z. With fewer than four
        // vertices the lanes still hold vertex 0, so folding them changes nothing.
        mn[j % 3] = std::min(mn[j % 3], l[j]);
        mx[j % 3] = std::max(mx[j % 3], h[j]);
    }
#endif
    for (; i < vertices_.size(); ++i) {
        mn = Vector3::Min(mn, vertices_[i]);
        mx = Vector3::Max(mx, vertices_[i]);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero);
    for (auto& tris : submeshes_)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            Vector3 a = vertices_[tris[i]], b = vertices_[tris[i + 1]], c = vertices_[tris[i + 2]];
            // Clockwise front faces in a left-handed space: (b - a) x (c - a) points outwards.
            Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // weights each face: one of area 2 counts twice as much as one of area 1.
            for (int k = 0; k < 3; ++k) n[tris[i + k]] += face;
        }
    // Vertices without triangles, or whose faces cancel out, have no direction to normalise and
    // get up instead.
    for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up;
    normals_ = std::move(n);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Leaves one empty submesh, so that SetTriangles with submesh 0 still works.
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    // The version goes on rising instead of restarting, so a cached copy does not match by
    // accident.
    ++version_;
}

}  // namespace eng
