/*
 * CalculateBounds turns mesh vertices into world space, then into this object's local space, and
 * grows one box around them. If no measured mesh hangs below this object, it jumps to the first
 * vertex and ends at the centre of the box; otherwise it stays and the collider's centre takes the
 * offset. The component may destroy itself at the end, so callers should hold on to the returned
 * collider, not the component.
 */
#include "objects/spatial/CreateColliderFromAllBounds.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace tomo {

TOMO_REGISTER(CreateColliderFromAllBounds, eng::Behaviour, fields(root, scale, autoremove, setNoRaycast, renderers),
              methods(CreateBounds))

namespace {
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kCrushed = 0.001f;

eng::Vector3 Divide(eng::Vector3 a, eng::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
}  // namespace

eng::Vector3 CreateColliderFromAllBounds::Crush(eng::Vector3 size, bool crushSmaller, bool crushSecond) {
    std::array<int, 3> order = {0, 1, 2};
    // Ranks the axes without moving the values: size {3, 1, 2} gives the order {1, 2, 0}, so
    // crushSmaller flattens y and crushSecond z.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[a] < size[b]; });
    eng::Vector3 out = size;
    if (crushSmaller) out[order[0]] = kCrushed;
    if (crushSecond) out[order[1]] = kCrushed;
    return out;
}

// Moving this object would carry some of the measured meshes with it.
bool CreateColliderFromAllBounds::ModelMovesWithUs() const {
    for (const auto& ref : renderers)
        if (const eng::MeshFilter* f = ref.get(); f && f->transform()->IsChildOf(transform())) return true;
    return false;
}

eng::BoxCollider* CreateColliderFromAllBounds::CalculateBounds(bool crushSmaller, bool crushSecond) {
    if (!root) root = gameObject();
    const bool filled = renderers.empty();
    if (filled)
        for (eng::MeshFilter* f : root->GetComponentsInChildren<eng::MeshFilter>()) renderers.emplace_back(f);

    auto* collider = GetComponent<eng::BoxCollider>();
    if (!collider) collider = gameObject()->AddComponent<eng::BoxCollider>();
    if (setNoRaycast) gameObject()->layer = kIgnoreRaycastLayer;

    // When the model hangs below this object it stays put and the box is measured where it is.
    const bool stayPut = ModelMovesWithUs();
    eng::Transform* self = transform();
    std::optional<eng::Bounds> box;
    for (const auto& ref : renderers) {
        const eng::MeshFilter* filter = ref.get();
        if (!filter || !filter->sharedMesh) continue;
        const eng::Transform* at = filter->transform();
        for (const eng::Vector3& v : filter->sharedMesh->vertices()) {
            const eng::Vector3 world = at->TransformPoint(v);
            // The box starts as a point at the first vertex, so the local origin is not counted
            // in. The jump must come before the conversion, since local coordinates depend on
            // where this object stands.
            if (!box) {
                if (!stayPut) self->SetPosition(world);
                collider->center = eng::Vector3::zero;
                collider->size = eng::Vector3::zero;
                box = eng::Bounds(self->InverseTransformPoint(world), eng::Vector3::zero);
            }
            box->Encapsulate(self->InverseTransformPoint(world));
        }
    }
    const eng::Bounds fitted = box.value_or(eng::Bounds());
    collider->size = fitted.size() * scale;
    collider->center = fitted.center;

    if (crushSmaller || crushSecond) {
        const eng::Vector3 rootScale = root->transform()->lossyScale();
        // A local size {1, 2, 3} under a root scale of 2 becomes {2, 4, 6}, is crushed to {0.001,
        // 4, 6} and returns as {0.0005, 2, 3}.
        collider->size = Divide(Crush(eng::Vector3::Scale(collider->size, rootScale), crushSmaller, crushSecond), rootScale);
    }
    if (!stayPut) {
        // Has to run before the centre is zeroed, as it turns that local centre into the new world
        // position.
        self->SetPosition(self->TransformPoint(collider->center));
        collider->center = eng::Vector3::zero;
    }
    // A list filled here is emptied again, so the next call searches root afresh; a list given
    // from outside is kept.
    if (filled) renderers.clear();

    if (autoremove) {
        if (collider->size.magnitude() > 0)
            eng::DestroyImmediate(this);
        else
            eng::Log::Warning("Collider empty!");
    }
    return collider;
}

}  // namespace tomo
