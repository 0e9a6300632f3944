#pragma once
// A bounding-volume hierarchy over a mesh's triangles for ray casts: median splits on the
// longest axis, leaves of up to four triangles, nodes in one flat array, nearest child first.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace eng {

struct TriangleHit {
    float distance = 0;   // ray parameter (world units when the direction is a world unit vector)
    int triangle = -1;    // index of the triangle (first index / 3)
    int corners[3] = {-1, -1, -1};  // its vertex indices
    float u = 0, v = 0;   // barycentric weights of the second and third corner
    bool frontFace = true;
};

// Möller–Trumbore. Front faces wind clockwise seen from outside (left-handed), i.e. the ray
// meets them against Cross(b - a, c - a). Hits at distance in (0, maxDistance] only.
bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance,
                 bool hitBackfaces, TriangleHit& hit);

class Bvh {
public:
    // Builds over triangles `indices` (3 per triangle) of `vertices`; bad indices are skipped.
    void Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    // Nearest hit along origin + t * dir for t in (0, maxDistance]. dir need not be unit length.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, bool hitBackfaces, TriangleHit& hit) const;
    int triangleCount() const { return static_cast<int>(tris_.size()); }
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    Bounds bounds() const;

private:
    struct Node {
        float min[3], max[3];
        int start;   // leaf: first triangle; inner: index of the right child (left is next)
        int count;   // triangles in a leaf, 0 for inner nodes
    };
    struct Tri {
        Vector3 a, b, c;
        int index;
        int corners[3];
    };
    int BuildRange(int begin, int end, std::vector<Vector3>& centroids);
    std::vector<Node> nodes_;
    std::vector<Tri> tris_;
};

}  // namespace eng
