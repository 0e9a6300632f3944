#pragma once
// Triangle meshes: vertex streams, triangles grouped in submeshes (one per material), bounds.
// Meshes are shared assets; MeshFilter::mesh() makes a per-object copy on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/Asset.h"

namespace eng {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
TOMO_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

class Mesh : public Asset {
public:
    static constexpr const char* kAssetKind = "Mesh";

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting vertices keeps triangles that still fit; other streams must match in length
    // (or be empty) and are refused with a logged error otherwise.
    void SetVertices(std::vector<Vector3> v);
    // SetVertices that hands back the previous vertices, for a caller that refills an array of
    // the same length every frame without allocating.
    std::vector<Vector3> ExchangeVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices must be whole triangles of existing vertices (refused with a logged error).
    bool SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int submesh) const;
    // All submeshes' triangles, in order; setting them leaves one submesh.
    std::vector<int> triangles() const;
    bool SetTriangles(std::vector<int> all) { SetSubMeshCount(1); return SetTriangles(std::move(all), 0); }
    int triangleCount() const;

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) {
        bounds_ = b;
        ++version_;
    }
    void RecalculateBounds();
    // Area-weighted smooth normals per vertex (vertices that are split keep their own).
    void RecalculateNormals();
    void Clear();
    // Grows on every change, the bounds' included; colliders rebuild their hierarchy and the
    // renderer its buffers when it moves.
    uint64_t version() const { return version_; }

    // The shared built-in mesh of a primitive (also found by name as "builtin/Cube" etc).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> BuildPrimitive(PrimitiveType type);

private:
    bool Fits(size_t n, const char* stream) const;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> submeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace eng
