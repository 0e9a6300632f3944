#pragma once
// The tube mesh along a list of frame points: per frame a ring of sides + 1 vertices (the last
// repeats the first with u = 1), normals away from the ring's centre, texture coordinates
// (side / sides, fraction of the path length), side triangles between neighbouring rings,
// back faces near the ends (or, with capEnds, flat caps seen from both sides).
#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace tomo {

// The most vertices a tube mesh holds: a longer tube is not built.
constexpr size_t kMostTubeVertices = size_t{1} << 20;

struct TubeShape {
    int sides = 6;
    float radius = 0.003f;
    int doubleSided = 2;  // ring pairs at each end that also get back faces
    bool capEnds = false;
};

// Fills `mesh` (vertices, triangles, texture coordinates, normals, in that order); fewer than
// two frame points, fewer than 3 sides or more than kMostTubeVertices vertices give no triangles.
void BuildTube(const std::vector<eng::Vector3>& frames, const TubeShape& shape, eng::Mesh& mesh);

}  // namespace tomo
