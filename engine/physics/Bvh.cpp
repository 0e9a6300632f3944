/*
 * Builds a tree of bounding boxes over a triangle mesh and finds the nearest triangle a ray hits.
 * Build copies the valid triangles, then BuildRange splits them recursively, reordering them so
 * that each leaf covers one contiguous run. Raycast walks the nodes with a small stack, skipping
 * boxes that Slab rules out and running RayTriangle on the triangles in leaves. Build must run
 * again when the mesh changes, since the tree holds its own copy of the corners.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>
#include <numeric>

#include "engine/math/Mathf.h"

namespace eng {

// Solves origin + t*dir = a + u*e1 + v*e2 by Cramer's rule, leaving as soon as one unknown is out
// of range. With a (0,0,0), b (1,0,0), c (0,1,0), a ray from (0.25,0.25,1) along (0,0,-1) has det
// 1, u 0.25, v 0.25 and t 1. Distances count in lengths of dir, so they are world units only when
// dir is normalised. hit is written only on success, without triangle and corners, which Raycast
// fills.
bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance,
                 bool hitBackfaces, TriangleHit& hit) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, p);
    // Cross(e1, e2) is the outward normal; the ray meets a front face when Dot(dir, n) < 0,
    // which is det > 0 here (det = Dot(e1, Cross(dir, e2)) = -Dot(dir, Cross(e1, e2))).
    bool front = det > 0;
    // A det near zero means a ray parallel to the plane or a triangle without area; dividing by it
    // would be meaningless.
    if (Mathf::Abs(det) < 1e-12f || (!front && !hitBackfaces)) return false;
    float inv = 1.0f / det;
    Vector3 s = origin - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(dir, q) * inv;
    if (v < 0 || u + v > 1) return false;
    float t = Vector3::Dot(e2, q) * inv;
    if (t <= 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.u = u;
    hit.v = v;
    hit.frontFace = front;
    return true;
}

void Bvh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    tris_.clear();
    nodes_.clear();
    int n = static_cast<int>(vertices.size());
    // Leftover indices that make no full triangle are ignored, and a triangle with an index out of
    // range is dropped. i / 3 still counts dropped ones, so reported numbers match the caller's
    // index list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        tris_.push_back({vertices[ia], vertices[ib], vertices[ic], static_cast<int>(i / 3), {ia, ib, ic}});
    }
    if (tris_.empty()) return;
    std::vector<Vector3> centroids(tris_.size());
    for (size_t i = 0; i < tris_.size(); ++i) centroids[i] = (tris_[i].a + tris_[i].b + tris_[i].c) / 3.0f;
    nodes_.reserve(tris_.size() / 2 + 1);
    BuildRange(0, static_cast<int>(tris_.size()), centroids);
}

// Appends the node for triangles [begin, end) and its whole subtree, and returns its index. The
// slot is claimed before recursing, which puts the left child at index + 1; only the right child's
// index is stored, in start. The slot is addressed by index because recursion may reallocate
// nodes_.
int Bvh::BuildRange(int begin, int end, std::vector<Vector3>& centroids) {
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Vector3 mn = tris_[begin].a, mx = tris_[begin].a;
    Vector3 cmn = centroids[begin], cmx = centroids[begin];
    for (int i = begin; i < end; ++i) {
        for (Vector3 p : {tris_[i].a, tris_[i].b, tris_[i].c}) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
        cmn = Vector3::Min(cmn, centroids[i]);
        cmx = Vector3::Max(cmx, centroids[i]);
    }
    Node node{{mn.x, mn.y, mn.z}, {mx.x, mx.y, mx.z}, begin, end - begin};
    Vector3 extent = cmx - cmn;
    // Triangles whose centroids all coincide cannot be separated, so they stay in one leaf however
    // many there are.
    if (end - begin <= 4 || extent.sqrMagnitude() == 0) {
        nodes_[index] = node;
        return index;
    }
    int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    int mid = (begin + end) / 2;
    // Sort triangles and their centroids together by the centroid on the axis.
    std::vector<int> order(static_cast<size_t>(end - begin));
    std::iota(order.begin(), order.end(), begin);
    // Only the median split is needed, not a full order. Halving by count (5 triangles give 2 and
    // 3) leaves neither side empty and keeps the depth logarithmic.
    std::nth_element(order.begin(), order.begin() + (mid - begin), order.end(),
                     [&](int l, int r) { return centroids[l][axis] < centroids[r][axis]; });
    std::vector<Tri> t;
    std::vector<Vector3> c;
    t.reserve(order.size());
    c.reserve(order.size());
    // Gathered into copies first, since permuting in place would overwrite entries still to be
    // read. Both arrays must keep the same order for the recursive calls.
    for (int i : order) t.push_back(tris_[i]), c.push_back(centroids[i]);
    std::copy(t.begin(), t.end(), tris_.begin() + begin);
    std::copy(c.begin(), c.end(), centroids.begin() + begin);
    BuildRange(begin, mid, centroids);
    int right = BuildRange(mid, end, centroids);
    node.start = right;
    // A count of 0 marks an inner node; leaves hold at least one triangle.
    node.count = 0;
    nodes_[index] = node;
    return index;
}

namespace {
// Entry distance of the ray into a node's box, or +inf when it misses within maxDistance.
inline float Slab(const float* mn, const float* mx, const float* o, const float* inv, float maxDistance) {
    // Starting at 0 gives a box around the origin entry distance 0 and rejects boxes behind the
    // ray. For x from 2 to 4, origin 0 and inv 1, the interval becomes 2 to 4.
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        float n = (mn[a] - o[a]) * inv[a], f = (mx[a] - o[a]) * inv[a];
        if (n > f) std::swap(n, f);
        t0 = n > t0 ? n : t0;
        t1 = f < t1 ? f : t1;
        if (t0 > t1) return Mathf::Infinity;
    }
    return t0;
}
}  // namespace

bool Bvh::Raycast(Vector3 origin, Vector3 dir, float maxDistance, bool hitBackfaces, TriangleHit& hit) const {
    if (nodes_.empty()) return false;
    const float o[3] = {origin.x, origin.y, origin.z};
    float inv[3];
    // A large finite number stands in for 1/0: an origin lying exactly on a box plane then gives
    // 0, where infinity would give NaN.
    for (int a = 0; a < 3; ++a) inv[a] = dir[a] != 0 ? 1.0f / dir[a] : (dir[a] >= 0 ? 1e30f : -1e30f);
    float best = maxDistance;
    bool found = false;
    int stack[64];
    int top = 0;
    if (Slab(nodes_[0].min, nodes_[0].max, o, inv, best) == Mathf::Infinity) return false;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.count > 0) {
            for (int i = node.start; i < node.start + node.count; ++i) {
                TriangleHit h;
                // Passing best as the limit means a later hit replaces the current one only when
                // it is no farther.
                if (RayTriangle(origin, dir, tris_[i].a, tris_[i].b, tris_[i].c, best, hitBackfaces, h)) {
                    best = h.distance;
                    h.triangle = tris_[i].index;
                    for (int k = 0; k < 3; ++k) h.corners[k] = tris_[i].corners[k];
                    hit = h;
                    found = true;
                }
            }
            continue;
        }
        int left = static_cast<int>(&node - nodes_.data()) + 1, right = node.start;
        float tl = Slab(nodes_[left].min, nodes_[left].max, o, inv, best);
        float tr = Slab(nodes_[right].min, nodes_[right].max, o, inv, best);
        // A missed child has infinite distance, so it sorts as the far one.
        if (tl > tr) std::swap(tl, tr), std::swap(left, right);
        // Push the far child first so the near one is visited first.
        if (tr != Mathf::Infinity && top < 64) stack[top++] = right;
        // Each level leaves at most one sibling waiting, so the halving in BuildRange keeps the
        // stack far below 64 entries.
        if (tl != Mathf::Infinity && top < 64) stack[top++] = left;
    }
    return found;
}

Bounds Bvh::bounds() const {
    Bounds b;
    // The root's box encloses every triangle kept; an empty tree returns a default Bounds.
    if (!nodes_.empty())
        b.SetMinMax({nodes_[0].min[0], nodes_[0].min[1], nodes_[0].min[2]},
                    {nodes_[0].max[0], nodes_[0].max[1], nodes_[0].max[2]});
    return b;
}

}  // namespace eng
