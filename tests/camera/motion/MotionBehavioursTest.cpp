/*
 * Checks how the camera's motion behaviours place and turn it: distance limits, dollies, timed
 * moves, orbits, look-ats, look-through and follow. A test puts a behaviour on a target object,
 * then either calls it directly with the camera or selects the object and drives it through the
 * camera. Effects that take time are read after running frames, and the camera's list of iterators
 * shows what is still under way. Many expected numbers rest on the starting camera, which stands
 * 10 units from the origin on the -Z side.
 */
#include <cmath>

#include "camera/motion/MCTControlDistance.h"
#include "camera/motion/MCTFollowMovingObj.h"
#include "camera/motion/MCTLookAtTimeLin.h"
#include "camera/motion/MCTLookAtTimeRel.h"
#include "camera/motion/MCTLookThrough.h"
#include "camera/motion/MCTRotateAround.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

class Motion : public CameraTest {
protected:
    // A selectable at the origin with a distance behaviour of plain (unscaled) limits 2..10.
    MCTControlDistance* AddDistance(eng::SceneObject* o, float minD = 2, float maxD = 10) {
        auto* d = o->AddComponent<MCTControlDistance>();
        d->minDistance = minD;
        d->maxDistance = maxD;
        d->transformScale = false;
        d->lookAt = false;
        return d;
    }
    // Angle of the camera above the horizontal plane through the world origin, in degrees. It is
    // an orbit elevation only while the orbited object stays at the origin. For (2.5, 8.66, 4.33)
    // the horizontal distance is 5, and atan2(8.66, 5) gives 60.
    float Elevation() {
        eng::Vector3 v = camT()->position();
        return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 57.2957795f;
    }
};

// --- distances --------------------------------------------------------------------------------

struct ScaleCase {
    bool transformScale, normalize;
    float reference;
    eng::Vector3 scale;
    float wantMax, wantMin;
};

class EffectiveDistances : public Motion, public ::testing::WithParamInterface<ScaleCase> {};

// The limits are read back after Selected, which hands over the camera whose near clip sets a
// floor. For a uniform scale of 1 the magnitude is sqrt(3) = 1.73205, so the limits 1 and 10
// become 1.73205 and 17.3205.
TEST_P(EffectiveDistances, FollowTheScaleFlags) {
    const ScaleCase& c = GetParam();
    eng::SceneObject* o = Target("O");
    o->transform()->SetLocalScale(c.scale);
    auto* d = o->AddComponent<MCTControlDistance>();
    d->minDistance = 1;
    d->maxDistance = 10;
    d->transformScale = c.transformScale;
    d->normalizeScaleTransforms = c.normalize;
    d->lossyScaleMagnitudeReference = c.reference;
    d->Selected(cam);  // the near clip of this camera (0.3) bounds the nearest distance
    EXPECT_NEAR(d->maxDistanceR(), c.wantMax, 1e-3f);
    EXPECT_NEAR(d->minDistanceR(), c.wantMin, 1e-3f);
}

// In the last row the magnitude is 0.173205, so the far limit is 1.73205, while the near one would
// be 0.173 and is lifted to 0.6, twice the 0.3 near clip. The floor applies to the near limit
// alone: with reference 0 the far limit stays 0, below the near one.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveDistances,
    ::testing::Values(ScaleCase{false, true, 0, {5, 5, 5}, 10, 1},                 // unscaled
                      ScaleCase{true, false, 0, {1, 1, 1}, 17.3205f, 1.73205f},    // |scale| = 1.732
                      ScaleCase{true, true, 1, {1, 1, 1}, 17.3205f, 1.73205f},     // times the reference
                      ScaleCase{true, true, 0, {1, 1, 1}, 0, 0.6f},                // reference 0: twice the near clip
                      ScaleCase{true, false, 0, {0.1f, 0.1f, 0.1f}, 1.73205f, 0.6f}));

struct DollyCase {
    const char* name;
    eng::Vector3 start;
    eng::Vector3 delta;
};

class Dolly : public Motion, public ::testing::WithParamInterface<DollyCase> {};

// No frame runs between MoveBy and the check, so the limits must hold when the call returns. Rows
// that start outside them, at 1 or 30 units, must be brought back in, even by a zero delta.
TEST_P(Dolly, NeverEndsOutsideTheLimits) {
    eng::SceneObject* o = Target("O");
    auto* d = AddDistance(o);
    camT()->SetPosition(GetParam().start);
    d->MoveBy(GetParam().delta, cam);
    float dist = Distance(eng::Vector3::zero);
    EXPECT_GE(dist, 2 - 1e-3f) << GetParam().name;
    EXPECT_LE(dist, 10 + 1e-3f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, Dolly,
                         ::testing::Values(DollyCase{"far in", {0, 0, -9}, {0, 0, 100}},
                                           DollyCase{"far out", {0, 0, -9}, {0, 0, -100}},
                                           DollyCase{"already near", {0, 0, -2}, {0, 0, 5}},
                                           DollyCase{"inside the nearest", {0, 0, -1}, {0, 0, 1}},
                                           DollyCase{"beyond the farthest", {0, 0, -30}, {0, 0, 0}},
                                           DollyCase{"sideways", {0, 0, -5}, {50, 0, 0}}));

// Compares the whole position rather than the distance, so a camera that slid round the object at
// distance 2 would fail too.
TEST_F(Motion, ADollyTowardsTheObjectAtTheNearestDistanceMovesNothing) {
    auto* d = AddDistance(Target("O"));
    camT()->SetPosition({0, 0, -2});
    d->MoveBy({0, 0, 1}, cam);
    ExpectNear(camT()->position(), {0, 0, -2});
}

TEST_F(Motion, AZeroRangeDollyOnlyKeepsTheDistance) {
    // With both limits at 4 there is no range to move in: the camera starts at 6 and must land on
    // 4, whatever the delta asks.
    auto* d = AddDistance(Target("O"), 4, 4);
    camT()->SetPosition({0, 0, -6});
    d->MoveBy({0, 0, 1}, cam);
    ExpectNear(camT()->position(), {0, 0, -4});
    d->totalMoveTime = 0;  // also a zero divisor: the request goes as far as the limits allow
    // Opens the range to 4..8, so that a backward dolly from 6 has somewhere to go and stops at 8.
    d->maxDistance = 8;
    camT()->SetPosition({0, 0, -6});
    d->MoveBy({0, 0, -1}, cam);
    float dist = Distance(eng::Vector3::zero);
    // A zero divisor can turn a zero component of the delta into 0/0, which is NaN and would
    // spread to the position.
    EXPECT_FALSE(std::isnan(dist));
    EXPECT_NEAR(dist, 8, 1e-3f);
}

// At the centre there is no direction from object to camera to scale, so the view direction stands
// in for it. The identity rotation looks along +Z, and backing off to the near limit of 2 gives
// (0, 0, -2). Both CheckDistance and MoveBy must handle this.
TEST_F(Motion, ACameraOnTheCentreBacksOffAlongItsView) {
    auto* d = AddDistance(Target("O"));
    camT()->SetPosition(eng::Vector3::zero);
    camT()->SetRotation(eng::Quaternion::identity);
    d->CheckDistance(cam);
    ExpectNear(camT()->position(), {0, 0, -2});
    camT()->SetPosition(eng::Vector3::zero);
    d->MoveBy({0, 0, 1}, cam);
    ExpectNear(camT()->position(), {0, 0, -2});
}

TEST_F(Motion, ATimedMoveEndsOnAMovingTransform) {
    eng::SceneObject* o = Target("O");
    auto* d = AddDistance(o);
    d->moveTime = 0.5f;
    eng::SceneObject* anchor = Target("Anchor", {0, 0, -6});
    cam->Select(o);
    // Passing the transform, not a point, lets the move track the anchor while it runs.
    cam->MoveTo(anchor->transform());
    for (int i = 0; i < 20; ++i) {
        // The anchor jumps to height 3 and then drifts 0.05 a frame, ending at (0, 3, -6.95). That
        // is about 7.6 from the object, inside 2..10, so the distance limits do not alter the end
        // point.
        anchor->transform()->SetPosition({0, 3, -6 - i * 0.05f});
        Frames(1);
    }
    Frames(20);
    ExpectNear(camT()->position(), anchor->transform()->position());
    // A finished move must leave the list; one that stayed would go on steering the camera.
    EXPECT_TRUE(cam->iterators.empty());
}

// The goal is 0.005 from the starting camera at (0, 0, -10), too short a way to be worth easing.
// The snapping flag is already set when MoveTo returns, and one frame completes the move.
TEST_F(Motion, AMoveToAPointWithinAHundredthGoesStraightThere) {
    auto* d = AddDistance(Target("O"));
    d->MoveTo(eng::Vector3{0, 0.005f, -10}, cam);
    EXPECT_TRUE(d->snapping);
    Frames(1);
    ExpectNear(camT()->position(), {0, 0.005f, -10});
}

TEST_F(Motion, AnInterruptedMoveIsNotInterruptibleButALinearTurnIs) {
    eng::SceneObject* o = Target("O");
    auto* d = AddDistance(o);
    auto* lin = o->AddComponent<MCTLookAtTimeLin>();
    lin->time = 2;
    cam->Select(o);
    // The move and the turn both last 2, so neither can finish by itself in the two frames before
    // Interrupt. Whatever has ended afterwards was ended by the interruption.
    d->moveTime = 2;
    cam->MoveTo(eng::Vector3{0, 5, -5});
    cam->LookAt(eng::Vector3{10, 0, 0});
    Frames(2);
    cam->Interrupt();
    // The turn jumped to its end; the move goes on.
    ExpectNear(camT()->forward(), (eng::Vector3{10, 0, 0} - camT()->position()).normalized());
    // Of the two iterators started above, the move is the one left.
    EXPECT_EQ(cam->iterators.size(), 1u);
}

// --- orbit ------------------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    float h, c, minX, maxX, want;
};

// HorizontalTurn is a static function of plain numbers, so this suite needs neither the camera
// fixture nor a scene.
class HorizontalTurn : public ::testing::TestWithParam<TurnCase> {};

// A limit at -180 or 180 counts as open on that side, which is why 170 plus 30 passes freely over
// the seam. With -45..45, a request of 100 from 10 is cut to 35, since 10 + 35 = 45. With only a
// maximum of 90, going from -170 by -30 would come out at 160 on the far side of that limit, so
// the result is 0.
TEST_P(HorizontalTurn, RespectsTheLimitsAndTheBackSeam) {
    const TurnCase& t = GetParam();
    EXPECT_FLOAT_EQ(MCTRotateAround::HorizontalTurn(t.h, t.c, t.minX, t.maxX), t.want) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Table, HorizontalTurn,
                         ::testing::Values(TurnCase{"free", 170, 30, -180, 180, 30},
                                           TurnCase{"free backwards", -170, -30, -180, 180, -30},
                                           TurnCase{"stops at max", 10, 100, -45, 45, 35},
                                           TurnCase{"stops at min", -10, -100, -45, 45, -35},
                                           TurnCase{"only max, past the seam", -170, -30, -180, 90, 0},
                                           TurnCase{"only min, past the seam", 170, 30, -90, 180, 0},
                                           TurnCase{"within", 0, 20, -45, 45, 20}));

// No vertical limits are set here, so the test also fixes the defaults of 75 degrees up and down.
TEST_F(Motion, OrbitStopsAtTheVerticalLimits) {
    eng::SceneObject* o = Target("O");
    auto* orbit = o->AddComponent<MCTRotateAround>();
    orbit->lookAt = false;
    camT()->LookAt(eng::Vector3::zero);
    // 200 degrees would carry the camera over the top; it must stop at 75 and keep its distance of
    // 10.
    orbit->RotateBy({0, 200, 0}, cam);
    EXPECT_NEAR(Elevation(), 75, 0.05f);
    EXPECT_NEAR(Distance(eng::Vector3::zero), 10, 1e-3f);
    // From 75 down to -75 is 150 degrees, so 400 is far more than enough to reach the lower limit.
    orbit->RotateBy({0, -400, 0}, cam);
    EXPECT_NEAR(Elevation(), -75, 0.05f);
}

TEST_F(Motion, OrbitStopsExactlyAtAHorizontalLimitAndSelectionClampsIntoThem) {
    eng::SceneObject* o = Target("O");
    auto* orbit = o->AddComponent<MCTRotateAround>();
    orbit->lookAt = false;
    orbit->minXAngle = -45;
    orbit->maxXAngle = 45;
    // The camera at -Z sits behind the object (180 degrees from its forward): selection clamps.
    orbit->Selected(cam);
    // Directly behind, 180 and -180 name the same direction, so the sign is left open.
    EXPECT_NEAR(std::abs(orbit->finalAngle), 180, 0.05f);
    // Even a zero turn applies the limits, which brings the angle from the back to the nearer
    // edge.
    orbit->RotateBy({0, 0, 0}, cam);
    EXPECT_NEAR(std::abs(orbit->finalAngle), 45, 0.05f);
    // plusAngle is the turn this call really made. A result of 0 shows that the camera already
    // stands on the +45 edge and not on the -45 one.
    orbit->RotateBy({500, 0, 0}, cam);
    EXPECT_NEAR(orbit->plusAngle, 0, 0.05f);
    orbit->RotateBy({-20, 0, 0}, cam);
    EXPECT_NEAR(orbit->plusAngle, -20, 0.05f);
    // The turn before left the camera at 45 - 20 = 25, so 20 degrees remain of the 500 asked for.
    orbit->RotateBy({500, 0, 0}, cam);
    EXPECT_NEAR(orbit->plusAngle, 20, 0.05f);
    eng::Vector3 p = camT()->position();
    // Horizontal angle of the camera measured from the object's +Z forward, taken from the
    // position itself as a check on the behaviour's own bookkeeping.
    EXPECT_NEAR(std::atan2(p.x, p.z) * 57.2957795f, 45, 0.05f);
}

// Straight above the centre the camera has no horizontal angle (it counts as straight ahead, 0)
// and no elevation to limit: the horizontal turn only turns it in place, and the vertical one
// swings it about its own (turned) right axis by the full amount, past the 75 degree limit.
TEST_F(Motion, ACameraStraightAboveTheCentreTurnsInPlaceThenSwingsAboutItsOwnRightAxis) {
    eng::SceneObject* o = Target("O");
    auto* orbit = o->AddComponent<MCTRotateAround>();
    camT()->SetPosition({0, 10, 0});
    // With this rotation the camera's right axis starts as +X, which the worked positions below
    // depend on.
    camT()->SetRotation(eng::Quaternion::identity);
    orbit->RotateBy({30, 30, 0}, cam);
    EXPECT_NEAR(orbit->finalAngle, 30, 1e-3f);
    EXPECT_NEAR(orbit->plusAngle, 30, 1e-3f);
    // Turned 30 degrees, the camera's right is (cos 30, 0, -sin 30); 30 degrees about it bring
    // (0, 10, 0) to elevation 60 along the turned forward (sin 30, 0, cos 30).
    ExpectNear(camT()->position(), {2.5f, 8.66025f, 4.33013f});
    EXPECT_NEAR(Distance(eng::Vector3::zero), 10, 1e-3f);
    EXPECT_NEAR(Elevation(), 60, 0.01f);
    // Then it looks at the centre.
    ExpectNear(camT()->forward(), {-0.25f, -0.866025f, -0.433013f});
}

// --- look-ats ---------------------------------------------------------------------------------

TEST_F(Motion, TheEasedTurnReachesItsAimInTimeAndKeepsAimingAfterwards) {
    eng::SceneObject* o = Target("O", {6, 0, 0});
    auto* rel = o->AddComponent<MCTLookAtTimeRel>();
    rel->time = 0.5f;
    camT()->SetRotation(eng::Quaternion::identity);
    rel->LookAt(o, cam);
    Frames(10);
    float early = eng::Vector3::Angle(camT()->forward(), o->transform()->position() - camT()->position());
    EXPECT_GT(early, 1);
    Frames(25);
    EXPECT_NEAR(eng::Vector3::Angle(camT()->forward(), o->transform()->position() - camT()->position()), 0, 0.05f);
    // Once the eased turn is over, the aim follows without easing: a single frame is enough after
    // this jump.
    o->transform()->SetPosition({-6, 2, 0});
    Frames(1);
    EXPECT_NEAR(eng::Vector3::Angle(camT()->forward(), o->transform()->position() - camT()->position()), 0, 0.05f);
    EXPECT_EQ(cam->iterators.size(), 1u);  // endless until the selection ends
}

TEST_F(Motion, AnEasedTurnWithNoAngleOrNoTimeLooksStraightAtOnce) {
    eng::SceneObject* o = Target("O", {0, 0, 0});
    auto* rel = o->AddComponent<MCTLookAtTimeRel>();
    // Facing the object beforehand leaves no angle to ease over, the first of the two cases that
    // snap.
    camT()->LookAt(eng::Vector3::zero);
    rel->LookAt(o, cam);
    Frames(2);
    EXPECT_TRUE(rel->snapping);
    // Second case: the object is now about 17 degrees aside, but with no time to spread the turn
    // over, one frame must finish it.
    rel->time = 0;
    o->transform()->SetPosition({3, 0, 0});
    rel->LookAt(o, cam);
    Frames(1);
    EXPECT_NEAR(eng::Vector3::Angle(camT()->forward(), o->transform()->position() - camT()->position()), 0, 0.05f);
}

// --- look-through and follow ------------------------------------------------------------------

TEST_F(Motion, LookThroughEndsTheSelectionAfterItsTime) {
    // Runs the same timeline with and without unselectOnEnd; the UnSelect at the foot of the loop
    // frees the camera for the second pass.
    for (bool unselect : {true, false}) {
        eng::SceneObject* o = Target("O");
        auto* through = o->AddComponent<MCTLookThrough>();
        through->anchorTarget = Target("Anchor", {0, 4, -4})->transform();
        through->totalTime = 2;
        through->unselectOnEnd = unselect;
        cam->Select(o);
        Frames(60);
        ExpectNear(camT()->position(), {0, 4, -4});
        EXPECT_EQ(cam->GetSelectedTargetObject(), o);
        // After 60 frames the camera sits on the anchor with the object still selected; 125 frames
        // in all go past totalTime.
        Frames(65);
        EXPECT_EQ(cam->GetSelectedTargetObject() == o, !unselect) << unselect;
        cam->UnSelect(true);
    }
}

TEST_F(Motion, FollowCarriesTheCameraWithItsObjectUntilUnselected) {
    eng::SceneObject* o = Target("O");
    o->AddComponent<MCTFollowMovingObj>();
    cam->Select(o);
    o->transform()->SetPosition({1, 2, 3});
    Frames(1);
    // The camera keeps its offset of (0, 0, -10) from the object, so (1, 2, 3) takes it to (1, 2,
    // -7). After UnSelect the same position must survive another move of the object.
    ExpectNear(camT()->position(), {1, 2, -7});
    cam->UnSelect();
    o->transform()->SetPosition({5, 5, 5});
    Frames(1);
    ExpectNear(camT()->position(), {1, 2, -7});
}

}  // namespace
}  // namespace tomo::test
