/*
 * Answers ray and overlap queries over the current engine's colliders, and turns overlapping pairs
 * into Enter, Stay and Exit messages once per step. Queries take the enabled colliders from
 * PhysicsWorld, filter them by layer and trigger rule in Wanted, then test the shapes. A step runs
 * Sweep to get world boxes sorted along x, finds the touching pairs, and compares them with the
 * contacts kept from the step before. Messages are queued while pairs are being found and sent at
 * the end, since handlers may change the world. Layer names, query flags and the collision matrix
 * are shared through one PhysicsSettings per engine.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace eng {
namespace {

// The engine's physics settings: query flags, gravity, layer names and the collision matrix.
struct PhysicsSettings {
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    Vector3 gravity{0, -9.81f, 0};
    std::array<std::string, 32> layerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::array<uint32_t, 32> ignoredLayers{};  // bit b of row a: layers a and b do not collide
};

PhysicsSettings& Settings() { return Subsystem<PhysicsSettings>(); }
std::array<std::string, 32>& LayerNames() { return Settings().layerNames; }
std::array<uint32_t, 32>& IgnoredLayers() { return Settings().ignoredLayers; }

// Filters by layer first, then by trigger rule. The layer is masked to 0-31 to keep the shift in
// range. With the default mask, bit 2 is clear, so a collider on layer 2 is refused here whatever
// its trigger flag. UseGlobal defers to the engine setting, Collide accepts triggers and Ignore
// refuses them.
bool Wanted(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
    if (!(layerMask & (1 << (c->gameObject()->layer & 31)))) return false;
    if (!c->isTrigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return Settings().queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// Every hit of the ray on wanted colliders, unsorted.
std::vector<RaycastHit> AllHits(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // A ray without direction hits nothing. The negated comparison also turns away a NaN distance,
    // which `maxDistance <= 0` would let through.
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance > 0)) return hits;
    for (Collider* c : PhysicsWorld::Get().Colliders()) {
        if (!Wanted(c, layerMask, triggers)) continue;
        float entry;
        // The box test is a cheap rejection before the collider's own ray test, and a box entered
        // beyond maxDistance cannot hold a nearer hit.
        if (!c->bounds().IntersectRay(ray, entry) || entry > maxDistance) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    return hits;
}

// Puts the smaller index in the high half, so both orders of a pair give one key: indices 7 and 3
// make (3 << 32) | 7 either way. The key holds indices alone, so Step also compares the colliders
// stored under it.
uint64_t PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id().index, y = b->id().index;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

// Bounds::Intersects on corners worked out once per step.
template <class E>
bool BoxesMeet(const E& a, const E& b) {
    // The comparisons are strict, so boxes that merely touch still count as meeting.
    for (int i = 0; i < 3; ++i)
        if (a.lo[i] > b.hi[i] || a.hi[i] < b.lo[i]) return false;
    return true;
}

const Name kTriggerEnter("OnTriggerEnter"), kTriggerStay("OnTriggerStay"), kTriggerExit("OnTriggerExit");
const Name kCollisionEnter("OnCollisionEnter"), kCollisionStay("OnCollisionStay"), kCollisionExit("OnCollisionExit");

}  // namespace

// Unnamed layers are skipped, so an empty name matches none of them. If two layers share a name,
// the lower index wins.
int LayerMask::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : std::string(); }

// Names no layer has add nothing to the mask. With the built-in names, "Water" and "UI" are layers
// 4 and 5 and give 16 | 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

// An index outside 8-31 is ignored without an error.
void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 8 && layer < 32) LayerNames()[layer] = std::move(name);
}

// On a miss `hit` is left as it was. At equal distances the first collider in the world's order
// wins.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto hits = AllHits(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = *std::min_element(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit h;
    return Raycast(ray, h, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto hits = AllHits(ray, maxDistance, layerMask, triggers);
    // A stable sort keeps hits at equal distance in the world's collider order, so the first
    // element agrees with what Raycast returns.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask, QueryTriggerInteraction triggers) {
    CollisionVolume sphere;
    // Both ends of the volume sit at the centre, which leaves a plain sphere of the given radius.
    sphere.a = sphere.b = centre;
    sphere.radius = radius;
    std::vector<Collider*> out;
    for (Collider* c : PhysicsWorld::Get().Colliders())
        if (Wanted(c, layerMask, triggers) && VolumesOverlap(c->Volume(), sphere)) out.push_back(c);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows are written so the matrix stays symmetric and a reader can look at either one.
    // Ignoring layers 8 and 10 sets bit 10 of row 8 and bit 8 of row 10.
    auto& rows = IgnoredLayers();
    if (ignore) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return IgnoredLayers()[a] & (1u << b);
}

bool& Physics::queriesHitTriggers() { return Settings().queriesHitTriggers; }
bool& Physics::queriesHitBackfaces() { return Settings().queriesHitBackfaces; }
Vector3& Physics::gravity() { return Settings().gravity; }

void Physics::Simulate() { PhysicsWorld::Get().Step(); }

// --- the world ---------------------------------------------------------------------------------

void PhysicsWorld::Install(Engine& engine) {
    // The hook holds a bare `this`, so the world has to live as long as the engine may run it.
    engine.AddPhaseHook(Phase::Physics, [this] { Step(); });
    // Pointer messages on colliders come with the colliders, so scenes set nothing up.
    ColliderPointer::Get();
}

void PhysicsWorld::Add(Collider* c) {
    colliders_.emplace_back(c);
    swept_ = false;
}

// Clearing swept_ matters as much as the erase: the kept entries hold raw pointers, which
// SweepHolds would otherwise follow. References that have already died are dropped in the same
// pass.
void PhysicsWorld::Remove(Collider* c) {
    swept_ = false;
    std::erase_if(colliders_, [c](const Ref<Collider>& r) { return !r || r.get() == c; });
}

std::vector<Collider*> PhysicsWorld::Colliders() {
    std::vector<Collider*> out;
    Live(out);
    return out;
}

void PhysicsWorld::Live(std::vector<Collider*>& out) {
    out.clear();
    out.reserve(colliders_.size());
    bool dead = false;
    for (auto& r : colliders_) {
        Collider* c = r.get();
        if (!c) dead = true;
        else if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // Dead references are erased after the loop, because erasing inside it would invalidate the
    // iteration.
    if (dead) std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
}

// Compares the cheap counters first, then each collider's shape key, which catches edits to a
// collider that move no transform. The swept_ test has to come first, since the entries' pointers
// may be followed only while it is true.
bool PhysicsWorld::SweepHolds() const {
    if (!swept_ || sweptHierarchy_ != HierarchyVersion() || sweptChanges_ != Transform::changeCount()) return false;
    for (const Entry& e : entries_)
        if (!(e.c->Shape() == e.key)) return false;
    return true;
}

void PhysicsWorld::Sweep() {
    if (SweepHolds()) return;
    live_.clear();
    Live(live_);
    entries_.clear();
    order_.clear();
    for (Collider* c : live_) {
        const WorldShape& w = c->World();
        entries_.push_back({c, c->gameObject(), c->Shape(), w.volume});
        // The index is read before the push, so it equals the position of the entry just added and
        // still leads back to it after sorting.
        order_.push_back({w.box.min(), w.box.max(), static_cast<uint32_t>(order_.size())});
    }
    // Sorting the keys alone makes the same comparisons, so the same order, as sorting the entries.
    std::sort(order_.begin(), order_.end(), [](const Span& a, const Span& b) { return a.lo.x < b.lo.x; });
    swept_ = true;
    sweptHierarchy_ = HierarchyVersion();
    sweptChanges_ = Transform::changeCount();
}

// Every overlapping pair is stamped with the new step number. Contacts left with an older stamp
// have ended, so no separate list of lost pairs is needed.
void PhysicsWorld::Step() {
    ++step_;
    Sweep();
    struct Event {
        Ref<Collider> a, b;
        Name message;
    };
    std::vector<Event> events;
    for (size_t i = 0; i < order_.size(); ++i) {
        const Span& si = order_[i];
        // Spans are sorted by least x, so the first one starting beyond si's far side ends the
        // search. For a span from 0 to 2, later ones starting at 1 and 2 are tested and one
        // starting at 3 stops the loop.
        for (size_t j = i + 1; j < order_.size() && order_[j].lo.x <= si.hi.x; ++j) {
            if (!BoxesMeet(si, order_[j])) continue;
            const Entry& ei = entries_[si.index];
            const Entry& ej = entries_[order_[j].index];
            if (ei.owner == ej.owner) continue;
            if (Physics::GetIgnoreLayerCollision(ei.owner->layer, ej.owner->layer)) continue;
            if (!VolumesOverlap(ei.volume, ej.volume)) continue;
            Collider *a = ei.c, *b = ej.c;
            bool trigger = a->isTrigger || b->isTrigger;
            uint64_t key = PairKey(a, b);
            // A contact continues when the same two colliders are stored, in either order, since
            // the sort can swap them as they move. Checking them also keeps a reused index from
            // passing for the old pair.
            auto it = contacts_.find(key);
            bool known = it != contacts_.end() && it->second.trigger == trigger &&
                         ((it->second.a == a && it->second.b == b) || (it->second.a == b && it->second.b == a));
            if (known) {
                it->second.step = step_;
                events.push_back({a, b, trigger ? kTriggerStay : kCollisionStay});
            } else {
                contacts_[key] = Contact{a, b, trigger, step_};
                events.push_back({a, b, trigger ? kTriggerEnter : kCollisionEnter});
            }
        }
    }
    // Contacts not stamped in this step are removed, and erase returns the next iterator to go on
    // from. The Exit message is queued only if both colliders are still there and enabled.
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        if (c.step == step_) {
            ++it;
            continue;
        }
        Collider *a = c.a.get(), *b = c.b.get();
        if (a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled())
            events.push_back({c.a, c.b, c.trigger ? kTriggerExit : kCollisionExit});
        it = contacts_.erase(it);
    }
    // Handlers may destroy or disable colliders: each delivery checks that both still exist.
    for (auto& e : events) {
        // Both references are looked up again before the second delivery, because the first
        // handler may have destroyed either collider.
        if (Collider* a = e.a.get(); a && e.b) a->gameObject()->SendMessage(e.message, Value(e.b.get()), false);
        if (Collider* b = e.b.get(); b && e.a) b->gameObject()->SendMessage(e.message, Value(e.a.get()), false);
    }
}

SceneObject* CreatePrimitive(PrimitiveType type, SceneObject* parent) {
    // Indexed by the enum's value, so the names must stay in the order of PrimitiveType.
    static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    SceneObject* o = SceneObject::Create(names[static_cast<int>(type)], parent);
    if (!o) return nullptr;
    o->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(type);
    o->AddComponent<MeshRenderer>()->sharedMaterials = {Material::defaultMaterial()};
    switch (type) {
        case PrimitiveType::Cube: o->AddComponent<BoxCollider>(); break;
        case PrimitiveType::Sphere: o->AddComponent<SphereCollider>(); break;
        case PrimitiveType::Capsule: o->AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Cylinder: o->AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Plane:
        case PrimitiveType::Quad: o->AddComponent<MeshCollider>()->sharedMesh = Mesh::Primitive(type); break;
    }
    return o;
}

}  // namespace eng
