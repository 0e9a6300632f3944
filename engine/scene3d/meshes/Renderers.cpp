/*
 * Gives renderers their own copies of shared meshes and materials, and computes the world boxes of
 * what they draw. The accessors copy on first use, put the copy in the shared field itself and set
 * an ownership flag, so later reads of that field see the copy. Mesh boxes go through
 * TransformBounds, while lines and trails gather world points for AroundPoints. A line holds the
 * points it is given; a trail records its own in LateUpdate.
 */
#include "engine/scene3d/meshes/Renderers.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"

namespace eng {

TOMO_DESCRIBE(MeshFilter, Component) { b.Field("mesh", &MeshFilter::sharedMesh); }
TOMO_DESCRIBE(Renderer, Behaviour) {
    b.Field("materials", &Renderer::sharedMaterials);
    b.Field("sortingOrder", &Renderer::sortingOrder);
    b.Field("castShadows", &Renderer::castShadows);
    b.Field("receiveShadows", &Renderer::receiveShadows);
}
TOMO_REGISTER(MeshRenderer, Renderer)
TOMO_REGISTER(LineRenderer, Renderer,
              fields(positions, useWorldSpace, loop, startWidth, endWidth, widthMultiplier, startColor,
                     endColor, numCornerVertices, numCapVertices))
TOMO_REGISTER(TrailRenderer, Renderer,
              fields(time, minVertexDistance, startWidth, endWidth, startColor, endColor, emitting),
              caps((time, TrailRenderer::kLongestTime)))

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    // SetMesh sets the flag as well, so a mesh handed in there is returned uncopied. With no mesh
    // at all, the caller gets a new empty one to fill.
    if (!ownsMesh_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        // The copy can be edited, so it must not go on carrying the path of the asset it came
        // from.
        sharedMesh->path.clear();
        sharedMesh->name += " Instance";
        ownsMesh_ = true;
    }
    return sharedMesh;
}

std::string MeshFilter::DebugState() const {
    if (!sharedMesh) return "mesh=none";
    return "mesh=" + sharedMesh->name + " vertices=" + std::to_string(sharedMesh->vertexCount());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // Slot 0 now holds a shared material, so the next materials() call must copy again or edits
    // would reach its other users. SetMaterial raises the flag afterwards to keep the given one as
    // is.
    ownsMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!ownsMaterials_) {
        for (auto& m : sharedMaterials) {
            // An empty slot becomes a copy of the default material, so the slots copied here are
            // not null.
            auto copy = std::make_shared<Material>(m ? *m : *Material::defaultMaterial());
            copy->name += " (Instance)";
            copy->path.clear();
            m = std::move(copy);
        }
        ownsMaterials_ = true;
    }
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
    // Makes sure that index 0 exists before it is read below.
    if (sharedMaterials.empty()) sharedMaterials.push_back(Material::defaultMaterial());
    return materials()[0];
}

// Absolute matrix entries let each local axis widen the box whatever its sign. Extents (1, 2, 3)
// turned 90 degrees about Z become (2, 1, 3); they are doubled because Bounds takes a full size.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 centre = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents, half;
    for (int axis = 0; axis < 3; ++axis)
        half[axis] = Mathf::Abs(m(axis, 0)) * e.x + Mathf::Abs(m(axis, 1)) * e.y + Mathf::Abs(m(axis, 2)) * e.z;
    return Bounds(centre, half * 2.0f);
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    // Without a mesh the box is a zero-sized one at the object's position.
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    return TransformBounds(filter->sharedMesh->bounds(), transform()->localToWorldMatrix());
}

std::string MeshRenderer::DebugState() const {
    auto m = sharedMaterial();
    if (!m) return "material=none";
    return "material=" + m->name + " color=" + m->color().ToString();
}

// An index out of range is ignored; the list grows through SetPositionCount or SetPositions, not
// here.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    // Local points use the transform as it is at this call, so the result goes stale when the
    // object moves.
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (auto& p : positions) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

namespace {
Bounds AroundPoints(const std::vector<Vector3>& points, float width) {
    if (points.empty()) return {};
    // Starting at the first point keeps the box tight around the points, wherever they lie.
    Bounds b(points[0], Vector3::zero);
    for (auto& p : points) b.Encapsulate(p);
    b.Expand(width);
    return b;
}
}  // namespace

Bounds LineRenderer::bounds() const {
    // The wider end counts for the whole line, so the box can be loose at the thin end.
    return AroundPoints(WorldPositions(), std::max(startWidth, endWidth) * widthMultiplier);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    // Old points expire before the emitting test, so a trail that stopped emitting still shrinks
    // away.
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time > time; }),
                  points_.end());
    if (!emitting) return;
    Vector3 here = transform()->position();
    // The empty test must come first, as back() needs a point. At a minimum distance of 0.1, an
    // object moving 0.04 a frame in a straight line leaves a point every third frame, at 0.12.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
    // New points go to the back, so cutting from the front drops the oldest.
    if (points_.size() > static_cast<size_t>(kMostPoints))
        points_.erase(points_.begin(), points_.end() - kMostPoints);
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> p;
    for (auto& pt : points_) p.push_back(pt.position);
    return AroundPoints(p, std::max(startWidth, endWidth));
}

}  // namespace eng
