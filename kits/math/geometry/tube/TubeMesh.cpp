/*
 * Sweeps a ring of vertices along a path and joins neighbouring rings with triangles. BuildTube
 * first checks the size, then has Orientations choose a rotation for every frame, places the rings
 * with them, and lets Quad and Caps add indices into that vertex list. Vertex j of ring i has
 * index i * (sides + 1) + j, which the triangle code relies on throughout.
 */
#include "kits/math/geometry/tube/TubeMesh.h"

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace tomo {

namespace {

// Serves both as a length, below which two frames count as one point, and as the sine of the angle
// to the world up, below which a direction counts as vertical.
constexpr float kSame = 0.00001f;

// The orientation of each frame: looking at the next point with the world up, the last one
// along the direction it arrived from. A frame whose neighbour lies on it keeps the previous
// frame's orientation (identity for the first), so coincident points give no NaN.
std::vector<eng::Quaternion> Orientations(const std::vector<eng::Vector3>& f) {
    std::vector<eng::Quaternion> out(f.size(), eng::Quaternion::identity);
    for (size_t i = 0; i < f.size(); ++i) {
        const eng::Vector3 dir = i + 1 < f.size() ? f[i + 1] - f[i] : (i > 0 ? f[i] - f[i - 1] : eng::Vector3::zero);
        if (dir.magnitude() > kSame && eng::Vector3::Cross(dir.normalized(), eng::Vector3::up).magnitude() > kSame)
            out[i] = eng::Quaternion::LookRotation(dir, eng::Vector3::up);
        else if (dir.magnitude() > kSame)
            out[i] = eng::Quaternion::LookRotation(dir, eng::Vector3::forward);  // straight up or down
        else if (i > 0)
            out[i] = out[i - 1];
    }
    return out;
}

void Quad(std::vector<int>& t, int d, int c, int e, int v, bool back) {
    // d is the first index of a ring and v the step to the next one. With 6 sides, d = 0, c = 0
    // and e = 1 give 0 1 7 and 1 8 7; the back face lists the same corners in reverse order.
    if (!back) {
        t.insert(t.end(), {d + c, d + e, d + v + c, d + e, d + v + e, d + v + c});
    } else {
        t.insert(t.end(), {d + c, d + v + c, d + e, d + e, d + v + c, d + v + e});
    }
}

void Caps(std::vector<int>& t, int rings, int sides, int v) {
    // Each cap is a fan of sides - 2 triangles, every one wound both ways. It reuses the ring's
    // vertices, so the caps carry the outward normals of the sides.
    const int f = (rings - 1) * v;
    for (int j = 1; j <= sides - 2; ++j) t.insert(t.end(), {0, j, j + 1, j + 1, j, 0});
    for (int j = 1; j <= sides - 2; ++j) t.insert(t.end(), {f + 1, f + j + 1, f + j + 2, f + j + 2, f + j + 1, f + 1});
}

}  // namespace

void BuildTube(const std::vector<eng::Vector3>& frames, const TubeShape& shape, eng::Mesh& mesh) {
    // Sizes are checked in 64 bits before any index is taken as an int.
    if (shape.sides < 3 || static_cast<uint64_t>(frames.size()) * (static_cast<uint64_t>(shape.sides) + 1) >
                               kMostTubeVertices) {
        // Clearing keeps a refused shape from leaving an earlier tube in the mesh.
        mesh.Clear();
        return;
    }
    const int sides = shape.sides, v = sides + 1, rings = static_cast<int>(frames.size());
    float length = 0;
    for (size_t i = 1; i < frames.size(); ++i) length += eng::Vector3::Distance(frames[i - 1], frames[i]);
    const std::vector<eng::Quaternion> turn = Orientations(frames);
    std::vector<eng::Vector3> vertices, normals;
    std::vector<eng::Vector2> uvs;
    vertices.reserve(static_cast<size_t>(rings) * static_cast<size_t>(v));
    normals.reserve(vertices.capacity());
    uvs.reserve(vertices.capacity());
    const float step = 360.0f / static_cast<float>(sides);
    float along = 0;
    for (int i = 0; i < rings; ++i) {
        if (i > 0) along += eng::Vector3::Distance(frames[static_cast<size_t>(i) - 1], frames[static_cast<size_t>(i)]);
        const float fraction = length > 0 ? along / length : 0;
        const eng::Quaternion q = turn[static_cast<size_t>(i)];
        const eng::Vector3 spoke = q * eng::Vector3::up * shape.radius, axis = q * eng::Vector3::forward;
        for (int j = 0; j <= sides; ++j) {
            // The ring starts one step round: with 6 sides j = 0 is at 60 degrees and j = 6 at
            // 420, the same place, which gives the texture seam its second vertex.
            const eng::Vector3 offset = eng::Quaternion::AngleAxis(step * static_cast<float>(j + 1), axis) * spoke;
            vertices.push_back(frames[static_cast<size_t>(i)] + offset);
            uvs.push_back({static_cast<float>(j) / static_cast<float>(sides), fraction});
            normals.push_back(offset.normalized());
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r + 1 < rings; ++r) {
        const int d = r * v;
        const bool back = !shape.capEnds && (r <= shape.doubleSided || r > rings - 1 - shape.doubleSided);
        for (int c = 0; c <= sides; ++c) {
            // The wrap keeps the index inside the ring. At c = sides it joins the two seam
            // vertices, which coincide, so that quad has no area.
            const int e = (c + 1) % v;
            Quad(triangles, d, c, e, v, false);
            if (back) Quad(triangles, d, c, e, v, true);
        }
    }
    // With no rings the last ring's offset would be negative, and a single ring has no tube to
    // close.
    if (shape.capEnds && rings >= 2) Caps(triangles, rings, sides, v);
    // The old triangles are dropped first, so they never refer to a shorter new vertex list.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetUVs(std::move(uvs));
    mesh.SetNormals(std::move(normals));
}

}  // namespace tomo
