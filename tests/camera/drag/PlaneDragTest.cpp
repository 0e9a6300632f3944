#include <gtest/gtest.h>

#include "camera/drag/DragObjectAlongPlane.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {

// Counts the steps the plane drag announces.
class StepCounter : public eng::Behaviour {
    TOMO_COMPONENT(StepCounter)
    int steps = 0;
    int updates = 0;
    void WasDraggedAlongPlane() { ++steps; }
    void ForceUpdate() { ++updates; }
};

// Replaces the plane check, as the experiment kit does: a plane through the object facing the
// camera, in world space.
class FacingPlaneDrag : public DragObjectAlongPlane {
    TOMO_COMPONENT(FacingPlaneDrag)
    void CheckPlane() override {
        useLocalSpace = false;
        planeOrigin = transform()->position();
        planeNormal = -eng::Camera::main()->transform()->forward();
        RecalculatePlane();
    }
};

TOMO_REGISTER(StepCounter, eng::Behaviour, methods(WasDraggedAlongPlane, ForceUpdate))
TOMO_REGISTER(FacingPlaneDrag, DragObjectAlongPlane)

namespace {

using eng::Vector3;

class PlaneDrag : public DragTest {
protected:
    // A satellite at the origin on the plane facing the camera.
    DragObjectAlongPlane* Make(Vector3 normal = Vector3::back) {
        satellite = Cube("Satellite");
        auto* d = satellite->AddComponent<DragObjectAlongPlane>();
        d->planeNormal = normal;
        return d;
    }
    // A box of 4 x 4 x 4 round the origin that pointer rays pass through.
    eng::Collider* Box() {
        eng::SceneObject* o = eng::SceneObject::Create("Box");
        o->layer = 2;
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = Vector3::one * 4;
        return box;
    }
    eng::SceneObject* satellite = nullptr;
};

struct BoxCase {
    bool truncate;
    Vector3 offset;  // of the pointer, in four steps
    Vector3 expected;
};

class BoxLimits : public PlaneDrag, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxLimits, AStepLeavingTheBoxEndsOnItOrIsRefused) {
    auto* d = Make();
    d->limitBounds = Box();
    d->truncate = GetParam().truncate;
    Frames(1);
    DragBy(satellite, GetParam().offset);
    ExpectNear(Pos(satellite), GetParam().expected, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Box, BoxLimits,
                         ::testing::Values(BoxCase{true, {1, 1, 0}, {1, 1, 0}},       // inside
                                           BoxCase{true, {3, 0, 0}, {2, 0, 0}},       // on the box
                                           BoxCase{false, {1, 1, 0}, {1, 1, 0}},
                                           BoxCase{false, {3, 0, 0}, {1.5f, 0, 0}}));  // last step inside

TEST_F(PlaneDrag, KeepsTheGrabOffsetUnlessItResetsToThePointer) {
    Make();
    Frames(1);
    PressAndDrag(ScreenOf({0.4f, 0, 0}), ScreenOf({1.4f, 1, 0}));
    ExpectNear(Pos(satellite), {1, 1, 0}, 0.01f);
    Release();
    satellite->GetComponent<DragObjectAlongPlane>()->resetPositionOnStart = true;
    PressAndDrag(ScreenOf({1.4f, 1, 0}), ScreenOf({1.4f, 1.4f, 0}));
    ExpectNear(Pos(satellite), {1.4f, 1.4f, 0}, 0.01f);
}

TEST_F(PlaneDrag, AnnouncesEveryStepToItsOwnObject) {
    auto* d = Make();
    d->sendMessage = true;
    auto* counter = satellite->AddComponent<StepCounter>();
    Frames(1);
    DragBy(satellite, {2, 0, 0}, 4);
    EXPECT_EQ(counter->steps, 4);
}

TEST_F(PlaneDrag, TheStepMessageIsRelayedAsAnUpdate) {
    auto* d = Make();
    d->sendMessage = true;
    auto* relay = satellite->AddComponent<DragByColliderForceUpdate>();
    relay->alongPlane = true;
    relay->wasClicked = relay->wasDragged = relay->singleClick = relay->dragEnd = false;
    eng::SceneObject* plot = eng::SceneObject::Create("Plot");
    relay->objetos.emplace_back(plot);
    auto* counter = plot->AddComponent<StepCounter>();
    Frames(1);
    DragBy(satellite, {2, 0, 0}, 4);
    EXPECT_EQ(counter->updates, 4);
}

// The plane turns with the object: its local up, turned onto the view axis, faces the camera.
TEST_F(PlaneDrag, ALocalPlaneFollowsTheObject) {
    auto* d = Make(Vector3::up);
    d->useLocalSpace = true;
    satellite->transform()->SetRotation(eng::Quaternion::AngleAxis(-90, Vector3::right));
    Frames(1);
    DragBy(satellite, {1, 1, 0});
    ExpectNear(Pos(satellite), {1, 1, 0}, 0.01f);
}

TEST_F(PlaneDrag, HoldsTheCameraStillWhilePressed) {
    Make();
    Frames(1);
    ASSERT_TRUE(satellite->GetComponent<DragByCollider>());
    EXPECT_TRUE(satellite->GetComponent<DragByCollider>()->lockCamera);
    PressAndDrag(ScreenOf(Vector3::zero), ScreenOf({1, 0, 0}));
    EXPECT_TRUE(cam->isLocked());
    Release();
    Frames(3);
    EXPECT_FALSE(cam->isLocked());
}

TEST_F(PlaneDrag, AZeroNormalNeverMovesTheObject) {
    auto* d = Make(Vector3::zero);
    d->sendMessage = true;
    auto* counter = satellite->AddComponent<StepCounter>();
    Frames(1);
    DragBy(satellite, {2, 0, 0});
    ExpectNear(Pos(satellite), Vector3::zero);
    EXPECT_EQ(counter->steps, 4);
}

TEST_F(PlaneDrag, ASubclassReplacesThePlaneCheck) {
    satellite = Cube("Satellite");
    satellite->AddComponent<FacingPlaneDrag>();  // no normal: only its own check gives a plane
    Frames(1);
    DragBy(satellite, {1, 0, 0});
    ExpectNear(Pos(satellite), {1, 0, 0}, 0.01f);
}

}  // namespace
}  // namespace tomo::test
