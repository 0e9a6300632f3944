// A collider's world box and volume are kept between steps; every way its place or shape can
// change must still reach contacts, bounds and ray casts at the next step.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Notes the trigger messages its object receives.
class TriggerLog : public Behaviour {
    TOMO_COMPONENT(TriggerLog)
    std::vector<std::string> events;
    void OnTriggerEnter(Collider* c) { events.push_back("Enter " + (c ? c->name() : std::string("null"))); }
    void OnTriggerExit(Collider* c) { events.push_back("Exit " + (c ? c->name() : std::string("null"))); }
};
TOMO_REGISTER(TriggerLog, Behaviour, methods(OnTriggerEnter, OnTriggerExit))

namespace {

// Grandparent G > parent P > "Body" with the collider, all at the origin; a small trigger at
// (5, 0, 0); an empty "Holder" there to move objects under.
struct Scene {
    SceneObject *g, *p, *body, *zone, *holder;
    Collider* collider;
    TriggerLog* log;
};

struct Case {
    const char* name;
    std::function<Collider*(SceneObject*)> make;
    std::function<void(Scene&)> prepare;  // before the steps that keep the shapes
    std::function<void(Scene&)> act;      // after them: brings the collider over the trigger
    bool ray = true;                      // whether a ray from above meets the collider there
};

Collider* Box(SceneObject* o) { return o->AddComponent<BoxCollider>(); }
void Nothing(Scene&) {}
std::shared_ptr<Mesh> OwnCube() { return Mesh::BuildPrimitive(PrimitiveType::Cube); }
Collider* MeshBody(SceneObject* o) {
    auto* c = o->AddComponent<MeshCollider>();
    c->sharedMesh = OwnCube();
    return c;
}

bool RayMeets(const Collider* c) {
    for (const RaycastHit& hit : Physics::RaycastAll(Ray({5, 10, 0}, Vector3::down)))
        if (hit.colliderPtr() == c) return true;
    return false;
}

class ColliderFollowsTest : public test::EngineTest {};

TEST_F(ColliderFollowsTest, EveryChangeOfPlaceOrShapeReachesTheNextStep) {
    const Case cases[] = {
        {"own position", Box, Nothing, [](Scene& s) { s.body->transform()->SetPosition({5, 0, 0}); }},
        {"parent moved", Box, Nothing, [](Scene& s) { s.p->transform()->SetPosition({5, 0, 0}); }},
        {"grandparent moved", Box, Nothing, [](Scene& s) { s.g->transform()->SetLocalPosition({5, 0, 0}); }},
        {"grandparent scaled", Box, Nothing, [](Scene& s) { s.g->transform()->SetLocalScale({12, 1, 1}); }},
        {"parent turned", Box, [](Scene& s) { s.body->transform()->SetLocalPosition({0, 0, 5}); },
         [](Scene& s) { s.p->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"moved under another parent, local values kept", Box, Nothing,
         [](Scene& s) { s.body->transform()->SetParent(s.holder->transform(), false); }},
        {"parent moved under another parent, local values kept", Box, Nothing,
         [](Scene& s) { s.p->transform()->SetParent(s.holder->transform(), false); }},
        {"parent moved while the collider was inactive", Box, Nothing,
         [](Scene& s) {
             s.body->SetActive(false);
             Physics::Simulate();
             s.p->transform()->SetPosition({5, 0, 0});
             Physics::Simulate();
             s.body->SetActive(true);
         }},
        {"grandparent moved while disabled", Box, Nothing,
         [](Scene& s) {
             s.collider->SetEnabled(false);
             Physics::Simulate();
             s.g->transform()->SetPosition({5, 0, 0});
             Physics::Simulate();
             s.collider->SetEnabled(true);
         }},
        {"box resized", Box, Nothing, [](Scene& s) { static_cast<BoxCollider*>(s.collider)->size = {11, 1, 1}; }},
        {"box resized and its bounds read before the step", Box, Nothing,
         [](Scene& s) {
             static_cast<BoxCollider*>(s.collider)->size = {11, 1, 1};
             (void)s.collider->bounds();
         }},
        {"box centre moved", Box, Nothing,
         [](Scene& s) { static_cast<BoxCollider*>(s.collider)->center = {5, 0, 0}; }},
        {"sphere grown", [](SceneObject* o) { return static_cast<Collider*>(o->AddComponent<SphereCollider>()); },
         Nothing, [](Scene& s) { static_cast<SphereCollider*>(s.collider)->radius = 5.5f; }},
        {"capsule laid along x", [](SceneObject* o) { return static_cast<Collider*>(o->AddComponent<CapsuleCollider>()); },
         Nothing,
         [](Scene& s) {
             auto* c = static_cast<CapsuleCollider*>(s.collider);
             c->direction = 0;
             c->height = 11;
         }},
        {"long capsule turned to x", [](SceneObject* o) { return static_cast<Collider*>(o->AddComponent<CapsuleCollider>()); },
         [](Scene& s) { static_cast<CapsuleCollider*>(s.collider)->height = 11; },
         [](Scene& s) { static_cast<CapsuleCollider*>(s.collider)->direction = 0; }},
        {"mesh stretched", MeshBody, Nothing,
         [](Scene& s) {
             auto& mesh = static_cast<MeshCollider*>(s.collider)->sharedMesh;
             std::vector<Vector3> v = mesh->vertices();
             for (auto& p : v) p.x *= 11;
             mesh->SetVertices(v);
             mesh->RecalculateBounds();
         }},
        {"mesh bounds set", MeshBody, Nothing,
         [](Scene& s) { static_cast<MeshCollider*>(s.collider)->sharedMesh->SetBounds(Bounds({5, 0, 0}, Vector3::one)); },
         false},
        {"mesh replaced", MeshBody, Nothing,
         [](Scene& s) {
             auto mesh = OwnCube();
             std::vector<Vector3> v = mesh->vertices();
             for (auto& p : v) p.x += 5;
             mesh->SetVertices(v);
             mesh->RecalculateBounds();
             static_cast<MeshCollider*>(s.collider)->sharedMesh = mesh;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.g = SceneObject::Create("G");
        s.p = SceneObject::Create("P", s.g);
        s.body = SceneObject::Create("Body", s.p);
        s.collider = c.make(s.body);
        s.zone = SceneObject::Create("Zone");
        s.zone->transform()->SetPosition({5, 0, 0});
        auto* trigger = s.zone->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.25f;
        s.log = s.zone->AddComponent<TriggerLog>();
        s.holder = SceneObject::Create("Holder");
        s.holder->transform()->SetPosition({5, 0, 0});
        c.prepare(s);
        // Steps, bounds and rays with nothing changing, so every kept shape is in use.
        for (int i = 0; i < 3; ++i) Physics::Simulate();
        ASSERT_FALSE(s.collider->bounds().Contains({5, 0, 0}));
        ASSERT_FALSE(RayMeets(s.collider));
        ASSERT_TRUE(s.log->events.empty());

        c.act(s);
        Physics::Simulate();
        EXPECT_EQ(s.log->events, std::vector<std::string>{"Enter Body"});
        EXPECT_TRUE(s.collider->bounds().Contains({5, 0, 0}));
        if (c.ray) {
            EXPECT_TRUE(RayMeets(s.collider));
        }
        for (SceneObject* o : {s.g, s.zone, s.holder}) DestroyImmediate(o);
    }
}

// The sweep of a step is kept while nothing changes; a collider destroyed or added between
// steps must leave it and join it.
TEST_F(ColliderFollowsTest, CollidersComingAndGoingBetweenQuietStepsCount) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    auto* log = zone->AddComponent<TriggerLog>();
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<BoxCollider>();
    for (int i = 0; i < 3; ++i) Physics::Simulate();
    DestroyImmediate(a);
    for (int i = 0; i < 2; ++i) Physics::Simulate();
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<BoxCollider>();
    for (int i = 0; i < 2; ++i) Physics::Simulate();
    EXPECT_EQ(log->events, (std::vector<std::string>{"Enter A", "Enter B"}));
}

}  // namespace
}  // namespace eng
