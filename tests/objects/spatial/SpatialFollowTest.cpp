/*
 * Checks the behaviours that place, turn or scale one object according to others: axis copies,
 * midpoints, stretching, facing targets and staying inside bounds. Each test builds its points,
 * wires a behaviour's fields and runs frames before it compares the transform. Where a behaviour
 * responds to a change, a first frame runs before the other object moves, so that the starting
 * state is in place.
 */
#include "engine/core/Engine.h"
#include "objects/spatial/Constraints.h"
#include "objects/spatial/Facing.h"
#include "objects/spatial/Followers.h"
#include "shell/references/ReferenceManager.h"
#include "tests/objects/spatial/SpatialFixture.h"

namespace tomo::test {
namespace {

using Axis = PositionCopyBehaviour::axisType;

// The expected position mixes the target's 1, 2, 3 with the follower's own 7, 8, 9, so each digit
// tells which object and axis it came from.
struct CopyCase {
    Axis orientation;
    eng::Vector3 expected;
};

TEST_F(SpatialTest, PositionCopyTakesOnlyTheNamedAxes) {
    const CopyCase cases[] = {
        {Axis::All, {1, 2, 3}}, {Axis::X, {1, 8, 9}},  {Axis::Y, {7, 2, 9}},  {Axis::Z, {7, 8, 3}},
        {Axis::XY, {1, 2, 9}},  {Axis::YZ, {7, 2, 3}}, {Axis::XZ, {1, 8, 3}}, {Axis::None, {7, 8, 9}},
    };
    eng::SceneObject* target = Point("Target", {1, 2, 3});
    for (const CopyCase& c : cases) {
        eng::SceneObject* follower = Point("Follower", {7, 8, 9});
        auto* copy = follower->AddComponent<PositionCopyBehaviour>();
        copy->target = target;
        copy->orientation = c.orientation;
        Frames();
        ExpectNear(follower->transform()->position(), c.expected);
        // Removes the follower before the next case creates another with the same name and target.
        eng::DestroyImmediate(follower);
    }
}

TEST_F(SpatialTest, PositionCopyInLocalModeCopiesOnlyTheLocalY) {
    eng::SceneObject* target = Point("Target", {0, 0, 0}, Point("TargetParent", {100, 100, 100}));
    // Point() sets a world position, so the local one is set afterwards. The parents stand far
    // apart: copying world y would put 102 in the follower's world and 107 in its local y, not 2.
    target->transform()->SetLocalPosition({1, 2, 3});
    eng::SceneObject* follower = Point("Follower", {}, Point("FollowerParent", {-5, -5, -5}));
    follower->transform()->SetLocalPosition({7, 8, 9});
    auto* copy = follower->AddComponent<PositionCopyBehaviour>();
    copy->target = target;
    copy->localPosition = true;
    copy->orientation = Axis::Y;
    Frames();
    ExpectNear(follower->transform()->localPosition(), {7, 2, 9});
}

TEST_F(SpatialTest, PositionCopyCameraReferenceAlwaysUsesMainCamera) {
    eng::SceneObject* cam = Point("Cam", {4, 5, 6});
    ReferenceManager::Register("MainCamera", cam);
    eng::SceneObject* other = Point("Other", {-1, -1, -1});
    ReferenceManager::Register("SideCamera", other);
    eng::SceneObject* follower = Point("Follower", {});
    auto* copy = follower->AddComponent<PositionCopyBehaviour>();
    // The name given here does not choose the camera. Both references are registered with
    // different positions, so a lookup of SideCamera would show up as (-1, -1, -1).
    copy->cameraReference = "SideCamera";
    Frames();
    EXPECT_EQ(copy->target.get(), cam);
    ExpectNear(follower->transform()->position(), {4, 5, 6});
}

TEST_F(SpatialTest, MirroredSoftInfluenceOnXMovesAgainstTheInfluence) {
    eng::SceneObject* influence = Point("Influence", {0, 0, 0});
    eng::SceneObject* object = Point("Object", {1, 1, 1});
    auto* soft = object->AddComponent<SoftInfluenceBehaviour>();
    soft->influence = influence->transform();
    soft->mirrored = true;
    soft->influenceAxis = SoftInfluenceBehaviour::Axis::X;
    // Runs once with the influence at the origin, so that the later move counts as a shift of 2 on
    // x. Mirrored, that takes the object from 1 to -1, while the shifts of 5 on y and z are
    // ignored.
    Frames();
    influence->transform()->SetPosition({2, 5, 5});
    Frames();
    ExpectNear(object->transform()->position(), {-1, 1, 1});
}

// Both behaviours must find the same midpoint, (0 + 4) / 2, (2 + 0) / 2 and (0 - 2) / 2, from
// different field names.
TEST_F(SpatialTest, MiddleFollowersSitHalfway) {
    eng::SceneObject* a = Point("A", {0, 2, 0});
    eng::SceneObject* b = Point("B", {4, 0, -2});
    auto* stay = Point("Stay", {})->AddComponent<StayInMiddle>();
    stay->t1 = a->transform();
    stay->t2 = b->transform();
    auto* follow = Point("Follow", {})->AddComponent<Exp_MiddleFollow>();
    follow->transformA = a->transform();
    follow->transformB = b->transform();
    Frames();
    ExpectNear(stay->transform()->position(), {2, 1, -1});
    ExpectNear(follow->transform()->position(), {2, 1, -1});
}

TEST_F(SpatialTest, StretchUsesTheLengthInTheXYPlane) {
    eng::SceneObject* start = Point("Start", {0, 0, 0});
    // Offsets of 3, 4 and 12 give a length of 5 in the plane and 13 in space, so the scale shows
    // which was used. The position and the direction still take z into account.
    eng::SceneObject* end = Point("End", {3, 4, 12});
    auto* stretch = Point("Stretch", {})->AddComponent<StreachBetween>();
    stretch->startPoint = start->transform();
    stretch->endPoint = end->transform();
    stretch->prop = 2;
    Frames();
    eng::Transform* t = stretch->transform();
    ExpectNear(t->localScale(), {10, 10, 10});  // 5 × prop, not 13 × prop
    ExpectNear(t->position(), {1.5f, 2, 6});
    ExpectNear(t->forward(), eng::Vector3(3, 4, 12).normalized());
}

TEST_F(SpatialTest, StretchWithoutAnEndRemovesItself) {
    eng::SceneObject* object = Point("Stretch", {});
    // endPoint stays unset. The object itself must outlive the component, as it is queried after
    // the frames.
    object->AddComponent<StreachBetween>()->startPoint = object->transform();
    Frames(2);
    EXPECT_EQ(object->GetComponent<StreachBetween>(), nullptr);
}

TEST_F(SpatialTest, SizeByDistanceGrowsAsTheObjectsApproach) {
    eng::SceneObject* resized = Point("Resized", {0, 0, 0});
    resized->transform()->SetLocalScale({2, 2, 2});
    eng::SceneObject* other = Point("Other", {5, 0, 0});
    auto* size = Point("Sizer", {})->AddComponent<SizeByDistance>();
    size->objectToResize = resized->transform();
    size->toCompare = other->transform();
    size->active = true;
    // Lets the behaviour see the starting distance of 5 before the other object comes closer.
    Frames();
    other->transform()->SetPosition({4, 0, 0});
    Frames();
    // The gap closes by 1 of 5, so the scale grows by a fifth: 2 × 1.2 = 2.4. Scaling by the ratio
    // 5 / 4 would give 2.5.
    ExpectNear(resized->transform()->localScale(), {2.4f, 2.4f, 2.4f});
}

TEST_F(SpatialTest, LookAtTargetTurnsAtOnceWithoutSpeedAndTellsItsObjects) {
    eng::SceneObject* target = Point("Target", {0, 0, 10});
    eng::SceneObject* looker = Point("Looker", {0, 0, 0});
    // Faces away from the target at first, since the default forward is already the expected +z.
    looker->transform()->SetForward({1, 0, 0});
    auto* probe = Point("Told", {})->AddComponent<SpatialProbe>();
    auto* look = looker->AddComponent<LookAtTarget>();
    look->target = target->transform();
    look->speed = 0;
    // The empty slot must be skipped, and the object after it is told once per frame, hence two
    // updates for two frames.
    look->toUpdate = {eng::Ref<eng::SceneObject>(), probe->gameObject()};
    Frames(2);
    ExpectNear(looker->transform()->forward(), {0, 0, 1});
    EXPECT_EQ(probe->updates, 2);
}

TEST_F(SpatialTest, LookAtTargetWithSpeedTurnsPartway) {
    eng::SceneObject* target = Point("Target", {10, 0, 0});
    eng::SceneObject* looker = Point("Looker", {0, 0, 0});
    auto* look = looker->AddComponent<LookAtTarget>();
    look->target = target->transform();
    look->speed = 3;  // 3 × 1/60 of the way per frame
    Frames();
    const float angle = eng::Vector3::Angle(looker->transform()->forward(), {0, 0, 1});
    // One frame covers 0.05 of the 90 degrees, so 4.5. The half degree of tolerance is tight
    // enough to reject a straight blend of the two direction vectors, which would turn about 3
    // degrees.
    EXPECT_NEAR(angle, 90.0f * 3 / 60, 0.5f);
}

struct KeepCase {
    const char* what;
    eng::Vector3 start;
    eng::Vector3 expected;
};

// The box spans -1 to 1 on each axis, so a coordinate outside is cut to the nearest face while one
// inside stays: (5, 0.5, 0) becomes (1, 0.5, 0). The log must also stay free of the "Hit!" line.
TEST_F(SpatialTest, KeepWithinBoundsMovesOnlyWhatIsOutside) {
    const KeepCase cases[] = {
        {"inside stays", {0.5f, 0.2f, -0.3f}, {0.5f, 0.2f, -0.3f}},
        {"outside to the closest point", {5, 0.5f, 0}, {1, 0.5f, 0}},
        {"corner", {3, 3, -3}, {1, 1, -1}},
    };
    eng::BoxCollider* box = Box("Zone", {0, 0, 0}, {2, 2, 2});
    for (const KeepCase& c : cases) {
        eng::SceneObject* object = Point("Kept", c.start);
        auto* keep = object->AddComponent<KeepWithinBounds>();
        keep->bounds = {box};
        Frames();
        ExpectNear(object->transform()->position(), c.expected);
        EXPECT_FALSE(log.Contains("Hit!")) << c.what;
        eng::DestroyImmediate(object);
    }
}

TEST_F(SpatialTest, KeepWithinBoundsPullsOntoTheSphereAndIgnoresBoxesWhenAsked) {
    eng::SceneObject* centre = Point("Centre", {1, 0, 0});
    eng::SceneObject* object = Point("Kept", {1, 0, 20});
    auto* keep = object->AddComponent<KeepWithinBounds>();
    keep->centre = centre->transform();
    keep->maxDist = 10;
    keep->useBoundsOnly = false;
    // The box would pull the object to (1, 0, 1). With useBoundsOnly off the sphere decides
    // instead: 20 away along z is shortened to maxDist 10, measured from the centre and not from
    // the origin.
    keep->bounds = {Box("Zone", {0, 0, 0}, {2, 2, 2})};
    Frames();
    ExpectNear(object->transform()->position(), {1, 0, 10});
}

}  // namespace
}  // namespace tomo::test
