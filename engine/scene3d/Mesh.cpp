/*
 * Keeps a mesh's vertex streams, submesh index lists and bounds consistent with one another. The
 * vertex count rules the rest, so vertices go in first: the other setters refuse data that does
 * not fit them, and new vertices drop what no longer fits. Each change raises version_, so a
 * reader can compare it with the last value seen.
 */
#include "engine/scene3d/Mesh.h"

#include "engine/core/Log.h"

namespace eng {

// An empty stream passes too; that is how a caller removes normals, uvs or colours.
bool Mesh::Fits(size_t n, const char* stream) const {
    if (n == 0 || n == vertices_.size()) return true;
    Log::Error(std::string("Mesh: ") + stream + " has " + std::to_string(n) + " entries for " +
               std::to_string(vertices_.size()) + " vertices");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
    if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
    if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
    // A submesh with one index out of range is emptied, not removed, so submesh numbers hold.
    // Going from 4 vertices to 3 empties each list that uses index 3.
    for (auto& tris : submeshes_) {
        bool fits = true;
        for (int i : tris) fits = fits && i >= 0 && static_cast<size_t>(i) < vertices_.size();
        if (!fits) tris.clear();
    }
    // Also raises version_, so it is not raised here.
    RecalculateBounds();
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
    // At least one submesh remains; added ones start empty, and lowering the count discards the
    // lists at the end.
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
    // All checks come before the store, so a refused call leaves the old triangles in place, and
    // RecalculateNormals can index vertices unchecked.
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
    // Gives the returned reference something lasting to point to when the submesh does not exist.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    // Indices need no offset, since all submeshes share one vertex list.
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
    // Starts from a real vertex; starting from zero would stretch the bounds to the origin.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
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
            // The cross product's length is twice the triangle's area, so larger triangles weigh
            // more in a shared vertex's normal.
            for (int k = 0; k < 3; ++k) n[tris[i + k]] += face;
        }
    // A vertex without triangles, or whose faces cancel out, has no direction to normalise and
    // gets up.
    for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up;
    normals_ = std::move(n);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

}  // namespace eng
