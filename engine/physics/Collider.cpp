/*
 * Turns collider settings and transforms into world shapes, and tests rays and points against
 * them. Raycast checks that the collider is active, then hands over to the shape's RaycastShape.
 * Spheres and capsules are tested in world space against the volume kept by World(), while boxes
 * and meshes take the ray into local space with LocalRay and bring the normal back with
 * LocalNormalToWorld. World() calls MakeWorldShape only when the transforms, the hierarchy or the
 * ShapeKey differ from those noted in kept_. Enabling drops the kept shape and adds the collider
 * to the PhysicsWorld.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace eng {

TOMO_REGISTER(Collider, Behaviour, fields(isTrigger))
TOMO_REGISTER(BoxCollider, Collider, fields(center, size))
TOMO_REGISTER(SphereCollider, Collider, fields(center, radius))
TOMO_REGISTER(CapsuleCollider, Collider, fields(center, radius, height, direction))
TOMO_DESCRIBE(MeshCollider, Collider) {
    // The stored name differs from the member's, so the fields are described one by one instead of
    // listed by member name.
    b.Field("mesh", &MeshCollider::sharedMesh);
    b.Field("convex", &MeshCollider::convex);
}
TOMO_REGISTER(Rigidbody, Component, fields(mass, useGravity, isKinematic, velocity, angularVelocity))

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}
SceneObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Collider::~Collider() {
    // Looked up step by step because there may be no engine or physics world when a collider is
    // destroyed.
    if (Engine* e = Engine::Current())
        if (PhysicsWorld* world = e->FindSubsystem<PhysicsWorld>()) world->Forget(this);
}

void Collider::OnEnable() {
    // Dropped before Add, so a shape asked for from here on is made afresh, whatever the versions
    // and key say.
    kept_.made = false;
    PhysicsWorld::Get().Add(this);
}
void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    // Filled apart and copied out only when the test succeeds: otherwise the caller's hit stays as
    // it was, and no triangle data from an earlier hit lingers in a new one.
    RaycastHit h;
    if (!RaycastShape(ray, maxDistance, h)) return false;
    h.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit = h;
    return true;
}

void Collider::LocalRay(const Ray& ray, Vector3& origin, Vector3& dir) const {
    Matrix4x4 inv = transform()->worldToLocalMatrix();
    origin = inv.MultiplyPoint3x4(ray.origin);
    // Left unnormalized so the ray parameter means the same in both spaces. Under a scale of 2 a
    // unit direction becomes 0.5 long, so a face 1 local unit away is met at t = 2, its world
    // distance.
    dir = inv.MultiplyVector(ray.direction);
}

Vector3 Collider::LocalNormalToWorld(Vector3 n) const {
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing, still at right angles to
    // the stretched surface direction (2, -1, 0).
    Vector3 w = transform()->worldToLocalMatrix().transpose().MultiplyVector(n);
    return w.sqrMagnitude() > 0 ? w.normalized() : n;
}

namespace {

// Closest point of segment ab to p.
Vector3 OnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment of no length, as a sphere has, gives a instead of dividing by zero.
    float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    return a + ab * t;
}

// Nearest ray parameter in (0, maxDistance] where the ray meets the sphere from outside.
bool RaySphere(const Ray& ray, Vector3 centre, float r, float maxDistance, float& t) {
    Vector3 oc = ray.origin - centre;
    // With a unit direction the hit solves t * t + 2 * b * t + c = 0, and the smaller root is the
    // entry. From 5 units away, heading straight at a sphere of radius 1: b = -5, c = 24, disc =
    // 1, t = 4. A sphere behind the origin gives a negative t.
    float b = Vector3::Dot(oc, ray.direction), c = oc.sqrMagnitude() - r * r;
    if (c <= 0) return false;  // inside
    float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - Mathf::Sqrt(disc);
    return t > 0 && t <= maxDistance;
}

float MaxAbs(float a, float b) { return Mathf::Max(Mathf::Abs(a), Mathf::Abs(b)); }

// Versions only rise, so along an unchanged chain of parents the sum changes exactly when one
// of the transforms does.
uint64_t ChainVersion(const Transform* t) {
    uint64_t sum = 0;
    for (; t; t = t->parent()) sum += t->version();
    return sum;
}

// The shape settings as bits, in order.
ShapeKey Key(std::initializer_list<float> values) {
    ShapeKey key;
    size_t i = 0;
    // At most eight values fit; unused words stay 0. Comparing bits instead of floats lets a NaN
    // setting equal itself, so it doesn't force a remake on every call.
    for (float v : values) key.bits[i++] = std::bit_cast<uint32_t>(v);
    return key;
}

// The oriented box of the local box (centre, half sizes) under m.
CollisionVolume BoxVolume(const Matrix4x4& m, Vector3 centre, Vector3 half) {
    CollisionVolume v;
    v.isBox = true;
    v.center = m.MultiplyPoint3x4(centre);
    for (int i = 0; i < 3; ++i) {
        // Column i is where local axis i lands; its length is the scale along that axis and moves
        // into the half size. A column (0, 2, 0) with half size 0.5 gives axis (0, 1, 0) and half
        // size 1.
        Vector3 axis{m(0, i), m(1, i), m(2, i)};
        float len = axis.magnitude();
        v.axes[i] = len > 0 ? axis / len : Vector3::zero;
        v.half[i] = half[i] * len;
    }
    return v;
}

}  // namespace

const WorldShape& Collider::World() const {
    const unsigned hierarchy = HierarchyVersion();
    const uint64_t changes = Transform::changeCount();
    ShapeKey key = Shape();
    // The hierarchy must match too: after a change of parent, a different chain could add up to
    // the same version sum.
    bool holds = kept_.made && kept_.hierarchy == hierarchy && kept_.key == key;
    // While no transform changed anywhere the chain needs no walk.
    if (holds && kept_.changes != changes) holds = kept_.transforms == ChainVersion(transform());
    if (!holds) {
        kept_.shape = MakeWorldShape();
        kept_.key = key;
        kept_.transforms = ChainVersion(transform());
        kept_.hierarchy = hierarchy;
        kept_.made = true;
    }
    // Noted even when the shape was kept, so the next call skips the walk until some transform
    // changes. The returned reference is to kept_ itself, whose contents change with the next
    // remake.
    kept_.changes = changes;
    return kept_.shape;
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    CollisionVolume v = Volume();
    if (v.isBox) {
        // Each axis coordinate is clamped to the box by itself, so a point inside comes back as it
        // was. With half sizes of 1 around the origin, (3, 0.5, 0) gives (1, 0.5, 0). Meshes take
        // this path too, so theirs is a point of the box, not of the triangles.
        Vector3 d = p - v.center, out = v.center;
        for (int i = 0; i < 3; ++i) out += v.axes[i] * Mathf::Clamp(Vector3::Dot(d, v.axes[i]), -v.half[i], v.half[i]);
        return out;
    }
    Vector3 s = OnSegment(v.a, v.b, p), d = p - s;
    return d.magnitude() <= v.radius ? p : s + d.normalized() * v.radius;
}

// --- box ---------------------------------------------------------------------------------------

WorldShape BoxCollider::MakeWorldShape() const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 half{Mathf::Abs(size.x) * 0.5f, Mathf::Abs(size.y) * 0.5f, Mathf::Abs(size.z) * 0.5f};
    return {TransformBounds(Bounds(center, size), m), BoxVolume(m, center, half)};
}

ShapeKey BoxCollider::Shape() const { return Key({center.x, center.y, center.z, size.x, size.y, size.z}); }

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 o, d;
    LocalRay(ray, o, d);
    Vector3 mn = center - Vector3{Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)} * 0.5f;
    Vector3 mx = center + (center - mn);
    // Slab test: t0 is the latest entry into a pair of faces and t1 the earliest exit; the ray is
    // inside the box only between them. From (-3, 0.2, 0) along +X, a unit box at the origin gives
    // t0 = 2.5, t1 = 3.5 and normal (-1, 0, 0).
    float t0 = -Mathf::Infinity, t1 = Mathf::Infinity;
    int axis = -1;
    float sign = 1;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: the ray is between them all along or not at all, and
        // dividing by d[a] would be meaningless.
        if (Mathf::Abs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return false;
            continue;
        }
        float n = (mn[a] - o[a]) / d[a], f = (mx[a] - o[a]) / d[a];
        // The ray enters by the low face, whose normal is negative, unless it travels down the
        // axis; then the distances swap and the high face is the entry.
        float s = -1;
        if (n > f) std::swap(n, f), s = 1;
        if (n > t0) t0 = n, axis = a, sign = s;
        t1 = Mathf::Min(t1, f);
        if (t0 > t1) return false;
    }
    if (axis < 0 || t0 <= 0 || t0 > maxDistance) return false;  // origin inside, or too far
    Vector3 n = Vector3::zero;
    n[axis] = sign;
    hit.distance = t0;
    hit.point = ray.GetPoint(t0);
    hit.normal = LocalNormalToWorld(n);
    return true;
}

// --- sphere ------------------------------------------------------------------------------------

WorldShape SphereCollider::MakeWorldShape() const {
    Vector3 s = transform()->lossyScale();
    CollisionVolume v;
    v.a = v.b = transform()->TransformPoint(center);
    // A sphere stays a sphere under uneven scale by taking the largest one: radius 0.5 under scale
    // (1, 3, 2) becomes 1.5.
    v.radius = Mathf::Abs(radius) * MaxAbs(MaxAbs(s.x, s.y), s.z);
    return {Bounds(v.a, Vector3::one * (2 * v.radius)), v};
}

ShapeKey SphereCollider::Shape() const { return Key({center.x, center.y, center.z, radius}); }

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    CollisionVolume v = Volume();
    float t;
    if (!RaySphere(ray, v.a, v.radius, maxDistance, t)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - v.a).normalized();
    return true;
}

// --- capsule -----------------------------------------------------------------------------------

WorldShape CapsuleCollider::MakeWorldShape() const {
    int axis = std::clamp(direction, 0, 2);
    Vector3 s = transform()->lossyScale();
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = Mathf::Max(across, Mathf::Abs(s[i]));
    CollisionVolume v;
    v.radius = Mathf::Abs(radius) * across;
    float halfAlong = Mathf::Abs(height) * 0.5f * Mathf::Abs(s[axis]);
    // The height includes both caps, so the segment is shorter by a radius at each end. Radius 0.5
    // and height 2 at scale 1 give inner = 0.5, a segment 1 long. A height below twice the radius
    // leaves a sphere.
    float inner = Mathf::Max(halfAlong - v.radius, 0.0f);
    Vector3 dir = Vector3::zero;
    dir[axis] = 1;
    Vector3 c = transform()->TransformPoint(center);
    Vector3 worldAxis = transform()->TransformDirection(dir).normalized();
    v.a = c - worldAxis * inner;
    v.b = c + worldAxis * inner;
    // Starts at the segment's middle, so the box grows from the capsule itself and does not take
    // in the world origin.
    Bounds b((v.a + v.b) * 0.5f, Vector3::zero);
    b.Encapsulate(v.a);
    b.Encapsulate(v.b);
    b.Expand(2 * v.radius);
    return {b, v};
}

ShapeKey CapsuleCollider::Shape() const {
    ShapeKey key = Key({center.x, center.y, center.z, radius, height});
    // An integer, so it goes in as it is, in the word after the five floats.
    key.bits[5] = static_cast<uint32_t>(direction);
    return key;
}

bool CapsuleCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    CollisionVolume v = Volume();
    // Needed ahead of the part tests: from inside the middle but outside both end spheres, the ray
    // would otherwise report entering a cap.
    if ((ray.origin - OnSegment(v.a, v.b, ray.origin)).magnitude() <= v.radius) return false;
    float best = Mathf::Infinity;
    Vector3 normal;
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    Vector3 axis = v.b - v.a;
    float len = axis.magnitude();
    if (len > 1e-6f) {
        Vector3 u = axis / len, oc = ray.origin - v.a;
        // Removing the part along the axis leaves a circle test in the plane across it. A is no
        // longer 1, as the direction shrinks; near 0 the ray runs along the axis and can only meet
        // the caps.
        Vector3 dPerp = ray.direction - u * Vector3::Dot(ray.direction, u);
        Vector3 oPerp = oc - u * Vector3::Dot(oc, u);
        float A = dPerp.sqrMagnitude(), B = Vector3::Dot(oPerp, dPerp), C = oPerp.sqrMagnitude() - v.radius * v.radius;
        float disc = B * B - A * C;
        if (A > 1e-12f && disc >= 0) {
            float t = (-B - Mathf::Sqrt(disc)) / A;
            float along = Vector3::Dot(oc + ray.direction * t, u);
            if (t > 0 && along >= 0 && along <= len) {
                best = t;
                Vector3 p = ray.GetPoint(t);
                normal = (p - (v.a + u * along)).normalized();
            }
        }
    }
    for (Vector3 end : {v.a, v.b}) {
        float t;
        // Only an earlier hit replaces the best so far. The half of an end sphere buried in the
        // capsule can't win, because a ray from outside has already crossed the surface to get
        // there.
        if (RaySphere(ray, end, v.radius, Mathf::Min(best, maxDistance), t) && t < best) {
            best = t;
            normal = (ray.GetPoint(t) - end).normalized();
        }
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = normal;
    return true;
}

// --- mesh --------------------------------------------------------------------------------------

void MeshCollider::Awake() {
    // A mesh set beforehand wins; otherwise the one drawn by the same object is shared.
    if (!sharedMesh)
        if (auto* filter = GetComponent<MeshFilter>()) sharedMesh = filter->sharedMesh;
}

const Bvh* MeshCollider::bvh() const {
    if (!sharedMesh) return nullptr;
    // Both checks are needed: the version catches edits to the same mesh, the pointer a switch to
    // another mesh with an equal version.
    if (builtFor_ != sharedMesh.get() || builtVersion_ != sharedMesh->version()) {
        bvh_.Build(sharedMesh->vertices(), sharedMesh->triangles());
        builtFor_ = sharedMesh.get();
        builtVersion_ = sharedMesh->version();
    }
    return &bvh_;
}

WorldShape MeshCollider::MakeWorldShape() const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds local = sharedMesh ? sharedMesh->bounds() : Bounds();
    Bounds box = sharedMesh ? TransformBounds(local, m) : Bounds(transform()->position(), Vector3::zero);
    return {box, BoxVolume(m, local.center, local.extents)};
}

ShapeKey MeshCollider::Shape() const {
    if (!sharedMesh) return {};
    const Bounds& b = sharedMesh->bounds();
    // The final 1 tells a mesh with all-zero bounds from having no mesh. Vertex edits that leave
    // the bounds alone need no new world shape, since it is made from the bounds only.
    return Key({b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z, 1.0f});
}

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Bvh* tree = bvh();
    if (!tree) return false;
    Vector3 o, d;
    LocalRay(ray, o, d);
    TriangleHit th;
    // The local direction keeps the world parameterisation, so distances stay in world units.
    if (!tree->Raycast(o, d, maxDistance, Physics::queriesHitBackfaces(), th)) return false;
    // The corners index these vertices because bvh() has just matched the tree to the mesh's
    // current version.
    const auto& verts = sharedMesh->vertices();
    int i0 = th.corners[0], i1 = th.corners[1], i2 = th.corners[2];
    Vector3 n = Vector3::Cross(verts[i1] - verts[i0], verts[i2] - verts[i0]);
    // A hit from behind gets the normal turned round to the side the ray came from.
    if (!th.frontFace) n = -n;
    hit.distance = th.distance;
    hit.point = ray.GetPoint(th.distance);
    hit.normal = LocalNormalToWorld(n.normalized());
    hit.triangleIndex = th.triangle;
    // The first corner takes what the other two leave: u = 0.25 and v = 0.25 give (0.5, 0.25,
    // 0.25).
    hit.barycentricCoordinate = {1 - th.u - th.v, th.u, th.v};
    const auto& uv = sharedMesh->uv();
    if (!uv.empty())
        hit.textureCoord = uv[i0] * (1 - th.u - th.v) + uv[i1] * th.u + uv[i2] * th.v;
    return true;
}

}  // namespace eng
