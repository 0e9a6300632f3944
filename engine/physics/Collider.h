#pragma once
// Colliders: shapes attached to scene objects for ray casts and overlap contacts. Shapes follow
// the object's transform (position, rotation and scale). Ray casts never hit a collider whose
// volume contains the ray's origin, and mesh colliders only their front faces unless
// Physics::queriesHitBackfaces is set.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Bvh.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace eng {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    int triangleIndex = -1;         // mesh colliders only
    Vector3 barycentricCoordinate;  // mesh colliders only
    Vector2 textureCoord;           // mesh colliders with uv only
    Collider* colliderPtr() const { return collider.get(); }
    Transform* transform() const;
    SceneObject* gameObject() const;
};

// The world-space volume used for overlap tests: a capsule (a segment with a radius; a sphere
// when both ends meet) or an oriented box.
struct CollisionVolume {
    bool isBox = false;
    Vector3 a, b;          // capsule segment
    float radius = 0;
    Vector3 center;        // box
    Vector3 axes[3];       // box unit axes
    Vector3 half;          // box half sizes along axes
};

// The world-space shape of a collider: its box and its volume.
struct WorldShape {
    Bounds box;
    CollisionVolume volume;
};

// The settings a collider's world shape is made from besides its transforms, as bits; a kept
// world shape holds while they stay equal.
struct ShapeKey {
    std::array<uint32_t, 8> bits{};
    // Word by word: a key just made is in words, and wider reads of it would wait on them.
    bool operator==(const ShapeKey& o) const {
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i] != o.bits[i]) return false;
        return true;
    }
};

class Collider : public Behaviour {
    TOMO_COMPONENT(Collider)

    bool isTrigger = false;

    ~Collider() override;

    // The world-space box around the shape.
    Bounds bounds() const { return World().box; }
    // A ray against this collider alone (ignores layers; false when disabled or inactive).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    CollisionVolume Volume() const { return World().volume; }
    // The world box and volume, made again only when this transform, an ancestor's, the
    // hierarchy or the shape's settings changed since they were last made.
    const WorldShape& World() const;
    // The settings the world shape is made from besides the transforms.
    virtual ShapeKey Shape() const = 0;
    // The nearest point of the collider's volume to a world point (the point when inside).
    Vector3 ClosestPoint(Vector3 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual WorldShape MakeWorldShape() const = 0;
    // The shape test: origin and dir in world space, dir a unit vector.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The ray in the transform's local space (dir keeps the world parameterisation).
    void LocalRay(const Ray& ray, Vector3& origin, Vector3& dir) const;
    Vector3 LocalNormalToWorld(Vector3 n) const;

private:
    struct Kept {
        WorldShape shape;
        ShapeKey key;
        uint64_t transforms = 0;  // the sum of the versions of this transform and its ancestors
        uint64_t changes = 0;     // the engine's count of transform changes
        unsigned hierarchy = 0;
        bool made = false;
    };
    mutable Kept kept_;
};

class BoxCollider : public Collider {
    TOMO_COMPONENT(BoxCollider)
    Vector3 center;
    Vector3 size = Vector3::one;

protected:
    WorldShape MakeWorldShape() const override;
    ShapeKey Shape() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class SphereCollider : public Collider {
    TOMO_COMPONENT(SphereCollider)
    Vector3 center;
    float radius = 0.5f;

protected:
    WorldShape MakeWorldShape() const override;
    ShapeKey Shape() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class CapsuleCollider : public Collider {
    TOMO_COMPONENT(CapsuleCollider)
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // axis of the capsule: 0 X, 1 Y, 2 Z

protected:
    WorldShape MakeWorldShape() const override;
    ShapeKey Shape() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// Triangles of a mesh, ray cast through a bounding-volume hierarchy built on first use (and
// rebuilt when the mesh changes). For contacts the mesh counts as its bounding box.
class MeshCollider : public Collider {
    TOMO_COMPONENT(MeshCollider)
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;  // stored for files; the shape is always the triangles
    const Bvh* bvh() const;

protected:
    void Awake() override;
    WorldShape MakeWorldShape() const override;
    ShapeKey Shape() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    mutable Bvh bvh_;
    mutable const Mesh* builtFor_ = nullptr;
    mutable uint64_t builtVersion_ = 0;
};

// Marks an object as moved by physics. There are no dynamics: the fields are kept for code and
// files that set them; contacts do not need a rigidbody.
class Rigidbody : public Component {
    TOMO_COMPONENT(Rigidbody)
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;
    Vector3 angularVelocity;
};

}  // namespace eng
