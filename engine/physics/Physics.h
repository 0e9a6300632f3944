#pragma once
// Physics queries and contacts.
//
// Ray casts: Raycast (nearest hit), RaycastAll (every hit, nearest first) and Collider::Raycast.
// The default mask leaves out layer 2 ("Ignore Raycast"); a mask that names layer 2 includes it.
//
// Contacts: at each fixed step (the Phase::Physics hook) every pair of enabled colliders on
// different objects whose volumes overlap is a contact; a pair is a trigger contact when either
// collider is a trigger. Each step sends, to both objects, the named messages
//   OnTriggerEnter / OnTriggerStay / OnTriggerExit       (trigger contacts)
//   OnCollisionEnter / OnCollisionStay / OnCollisionExit (other contacts)
// with the other Collider as the argument (receivers take `Collider*` or `Ref<Collider>`, or
// nothing). Enter comes in the first step a pair overlaps, Stay in every later step it still
// overlaps, Exit in the first step it no longer does. A pair that ends because one collider was
// disabled, deactivated or destroyed ends silently.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace eng {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class LayerMask {
public:
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names layers 8-31 (0-7 are built in: Default, TransparentFX, Ignore Raycast, Water, UI).
    static void SetLayerName(int layer, std::string name);
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    // Settings of the current engine.
    static bool& queriesHitTriggers();
    static bool& queriesHitBackfaces();
    static Vector3& gravity();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose volume meets the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Runs one contact step now (the fixed step does this by itself).
    static void Simulate();
};

// Whether two collision volumes overlap (touching counts).
bool VolumesOverlap(const CollisionVolume& a, const CollisionVolume& b);

// A new object with a primitive mesh, a renderer with the default material and the matching
// collider (box, sphere, capsule; a capsule for the cylinder; a mesh collider for plane and quad).
// Null when the engine makes no more objects (ObjectBudget.h).
SceneObject* CreatePrimitive(PrimitiveType type, SceneObject* parent = nullptr);

}  // namespace eng
