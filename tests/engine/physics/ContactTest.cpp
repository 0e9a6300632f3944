#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Records the contact messages its object receives, with the frame and the other object.
class ContactRecorder : public Behaviour {
    TOMO_COMPONENT(ContactRecorder)
    std::vector<std::string> events;
    void Note(const char* what, Collider* other) {
        events.push_back(std::to_string(Time::frameCount()) + " " + what + " " + (other ? other->name() : "null"));
    }
    void OnTriggerEnter(Collider* c) { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider* c) { Note("TriggerStay", c); }
    void OnTriggerExit(Collider* c) { Note("TriggerExit", c); }
    void OnCollisionEnter(Collider* c) { Note("CollisionEnter", c); }
    void OnCollisionExit(Collider* c) { Note("CollisionExit", c); }
};
TOMO_REGISTER(ContactRecorder, Behaviour, methods(OnTriggerEnter, OnTriggerStay, OnTriggerExit, OnCollisionEnter, OnCollisionExit))

namespace {

class ContactTest : public test::EngineTest {
protected:
    ContactTest() { Time::SetFixedDeltaTime(1.0f / 60); }  // one physics step per frame
};

TEST_F(ContactTest, TriggerEnterStayExitArriveInTheRightFrames) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    SceneObject* mover = SceneObject::Create("Mover");
    mover->AddComponent<BoxCollider>();
    auto* moverLog = mover->AddComponent<ContactRecorder>();
    mover->transform()->SetPosition({-5, 0, 0});

    Frames(1);  // frame 1: apart
    mover->transform()->SetPosition({-0.9f, 0, 0});
    Frames(2);  // frames 2, 3: overlapping
    mover->transform()->SetPosition({5, 0, 0});
    Frames(2);  // frames 4, 5: apart again
    const std::vector<std::string> expected = {"2 TriggerEnter Mover", "3 TriggerStay Mover", "4 TriggerExit Mover"};
    EXPECT_EQ(zoneLog->events, expected);
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"2 TriggerEnter Zone", "3 TriggerStay Zone", "4 TriggerExit Zone"}));
}

TEST_F(ContactTest, SolidPairsGiveCollisionMessagesForEveryShapePair) {
    // Each pair overlaps slightly at x = 0; contacts are found between every kind of volume.
    const char* kinds[] = {"box", "sphere", "capsule", "mesh"};
    auto make = [](const char* kind, const std::string& name, float x) {
        SceneObject* o = SceneObject::Create(name);
        std::string k = kind;
        if (k == "box") o->AddComponent<BoxCollider>();
        if (k == "sphere") o->AddComponent<SphereCollider>();
        if (k == "capsule") o->AddComponent<CapsuleCollider>();
        if (k == "mesh") o->AddComponent<MeshCollider>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        o->transform()->SetPosition({x, 0, 0});
        return o;
    };
    for (const char* a : kinds)
        for (const char* b : kinds) {
            SCOPED_TRACE(std::string(a) + "/" + b);
            SceneObject* oa = make(a, "A", -0.45f);
            SceneObject* ob = make(b, "B", 0.45f);
            auto* rec = oa->AddComponent<ContactRecorder>();
            Physics::Simulate();
            ASSERT_EQ(rec->events.size(), 1u);
            EXPECT_NE(rec->events[0].find("CollisionEnter B"), std::string::npos);
            ob->transform()->SetPosition({1.2f, 0, 0});
            Physics::Simulate();
            EXPECT_EQ(rec->events.size(), 2u);
            DestroyImmediate(oa);
            DestroyImmediate(ob);
        }
}

TEST_F(ContactTest, OverlapTestsSeparateNearMisses) {
    CollisionVolume sphere;
    sphere.a = sphere.b = {0, 0, 0};
    sphere.radius = 1;
    CollisionVolume box;
    box.isBox = true;
    box.center = {1.8f, 1.8f, 0};
    box.axes[0] = Vector3::right, box.axes[1] = Vector3::up, box.axes[2] = Vector3::forward;
    box.half = {1, 1, 1};
    EXPECT_FALSE(VolumesOverlap(sphere, box));  // corner gap: sqrt(0.8^2 * 2) = 1.13 > 1
    box.center = {1.6f, 1.6f, 0};
    EXPECT_TRUE(VolumesOverlap(sphere, box));
    CollisionVolume rotated = box;
    rotated.center = {2.3f, 0, 0};
    Quaternion q = Quaternion::Euler(0, 0, 45);
    rotated.axes[0] = q * Vector3::right, rotated.axes[1] = q * Vector3::up;
    CollisionVolume other = box;
    other.center = {0, 0, 0};
    EXPECT_TRUE(VolumesOverlap(rotated, other));  // the rotated corner reaches x = 2.3 - 1.414
    rotated.center = {2.5f, 0, 0};
    EXPECT_FALSE(VolumesOverlap(rotated, other));
}

TEST_F(ContactTest, DisabledOrDestroyedPartnersEndSilentlyAndLayersCanIgnoreEachOther) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<SphereCollider>();
    auto* rec = a->AddComponent<ContactRecorder>();
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<SphereCollider>();
    Frames(1);
    ASSERT_EQ(rec->events.size(), 1u);
    Destroy(b);
    Frames(2);
    EXPECT_EQ(rec->events.size(), 1u);

    SceneObject* c = SceneObject::Create("C");
    c->AddComponent<SphereCollider>();
    c->layer = 9;
    Physics::IgnoreLayerCollision(0, 9);
    Frames(1);
    EXPECT_EQ(rec->events.size(), 1u);
    Physics::IgnoreLayerCollision(0, 9, false);
    Frames(1);
    EXPECT_EQ(rec->events.size(), 2u);
}

}  // namespace
}  // namespace eng
