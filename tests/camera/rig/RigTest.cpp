/*
 * Exercises the components that sit around a camera: the ready-made rig, the link from a zoom
 * slider to the camera distance, the panning of a centre inside a box, and rotation by dragging.
 * The slider and pan tests mostly call the component directly and read the transforms back at
 * once. The drag tests feed the pointer state into the global input and then advance frames,
 * because behaviours see a new state only when a frame runs. Screen state is global too, so the
 * fixtures that depend on it reset it before and after each test.
 */
#include "camera/motion/MCTControlDistance.h"
#include "camera/rig/MCAControlMove.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/rig/MCSGDefault.h"
#include "camera/rig/MCSMouseDragMove.h"
#include "camera/rig/MCSMouseDragRotate.h"
#include "camera/rig/MCSMouseDragUnselect.h"
#include "camera/rig/MCSMouseWheelMove.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Screen.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

TEST_F(CameraTest, TheDefaultRigRotatesOnThePrimaryButtonAndZoomsThroughTheSlider) {
    eng::SceneObject* rigObject = eng::SceneObject::Create("Rig");
    rigObject->AddComponent<eng::Camera>();
    // This one component brings in the controller and its input behaviours. No frame runs before
    // the checks, so they must all be in place and wired to each other as soon as it is added.
    rigObject->AddComponent<MCSGDefault>();
    auto* rigCam = rigObject->GetComponent<MCam>();
    ASSERT_NE(rigCam, nullptr);
    EXPECT_EQ(rigCam->camId, "MCam_01");
    auto* rotate = rigObject->GetComponent<MCSMouseDragRotate>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->targetButton, 0);
    EXPECT_EQ(rotate->targetCamera.get(), rigCam);
    EXPECT_NE(rigObject->GetComponent<MCSMouseWheelMove>(), nullptr);
    EXPECT_NE(rigObject->GetComponent<MCAControlMove>(), nullptr);
    EXPECT_EQ(rigObject->GetComponent<MCSMouseDragMove>(), nullptr);
    EXPECT_EQ(rigObject->GetComponent<MCSMouseDragUnselect>(), nullptr);
    EXPECT_EQ(ScreenInput::defaultCamera(), rigObject->GetComponent<eng::Camera>());
}

// The object holds nothing but the behaviour, so there is no MCam for it to drive. One frame is
// enough for it to notice and go.
TEST_F(CameraTest, AnInputBehaviourWithoutAControllerRemovesItself) {
    eng::SceneObject* bare = eng::SceneObject::Create("Bare");
    bare->AddComponent<MCSMouseDragRotate>();
    Frames(1);
    EXPECT_EQ(bare->GetComponent<MCSMouseDragRotate>(), nullptr);
}

// --- zoom link --------------------------------------------------------------------------------

class ZoomLink : public CameraTest {
protected:
    // Selects a planet at the origin whose distance limits are 2 and 10. The frame comes first so
    // that the new components have started when the selection hands those limits to the link.
    ZoomLink() {
        link = camObject->AddComponent<MCAControlMove>();
        planet = Target("Planet", {0, 0, 0});
        auto* d = planet->AddComponent<MCTControlDistance>();
        d->transformScale = false;
        d->minDistance = 2;
        d->maxDistance = 10;
        d->lookAt = false;
        Frames(1);
        cam->Select(planet, 4);  // no camera moves, only the selection
    }
    MCAControlMove* link = nullptr;
    eng::SceneObject* planet = nullptr;
};

struct ZoomCase {
    float prop, distance;
};

// The slider runs against the distance: 1 is nearest, 0 is farthest, and values outside 0 to 1 are
// clamped. With limits 2 and 10, a value of 0.5 gives 10 - 0.5 * 8 = 6, and 1.5 counts as 1 and
// gives 2.
class ZoomMapping : public ZoomLink, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomMapping, SliderValueGivesTheDistanceFromTheCentre) {
    EXPECT_FLOAT_EQ(link->minDist, 2);
    EXPECT_FLOAT_EQ(link->maxDist, 10);
    link->SetZoom(GetParam().prop);
    EXPECT_NEAR(Distance(eng::Vector3::zero), GetParam().distance, 1e-3f);
    EXPECT_NEAR(camT()->position().x, 0, 1e-4f);  // along the line through the centre
}

INSTANTIATE_TEST_SUITE_P(Table, ZoomMapping,
                         ::testing::Values(ZoomCase{1, 2}, ZoomCase{0, 10}, ZoomCase{0.5f, 6}, ZoomCase{1.5f, 2},
                                           ZoomCase{-0.5f, 10}));

TEST_F(ZoomLink, UnselectingEmptiesTheRangeSoTheSliderNoLongerMovesTheCamera) {
    cam->UnSelect();
    EXPECT_FLOAT_EQ(link->maxDist, 0);
    // With the limits still in force this would bring the camera to distance 2, so a distance of
    // 10 afterwards shows that the call did nothing.
    link->SetZoom(1);
    EXPECT_NEAR(Distance(eng::Vector3::zero), 10, 1e-4f);
}

// From the centre itself there is no line to move along, so the view direction is used instead.
// The identity rotation looks along +z, and backing off by the full 10 ends at z = -10.
TEST_F(ZoomLink, ACameraOnTheCentreZoomsOutAlongItsView) {
    camT()->SetPosition(eng::Vector3::zero);
    camT()->SetRotation(eng::Quaternion::identity);
    link->SetZoom(0);
    ExpectNear(camT()->position(), {0, 0, -10});
}

TEST_F(ZoomLink, TheSliderDoesNotMoveALockedCamera) {
    cam->LockInteraction();
    Frames(1);
    link->SetZoom(1);
    EXPECT_NEAR(Distance(eng::Vector3::zero), 10, 1e-4f);
}

// --- centre pan -------------------------------------------------------------------------------

class CentrePan : public CameraTest {
protected:
    // The box is 4 wide on each axis around the origin, so its walls stand at -2 and 2. The centre
    // and the box are assigned before the first frame, so the pan component starts with both
    // known.
    CentrePan() {
        eng::Screen::Reset();
        planet = Target("Planet");
        centre = eng::SceneObject::Create("Center", planet);
        eng::SceneObject* limits = eng::SceneObject::Create("Limits", planet);
        box = limits->AddComponent<eng::BoxCollider>();
        box->size = {4, 4, 4};
        pan = planet->AddComponent<MCAMoveCentre>();
        pan->targetCentre = centre->transform();
        pan->limitBox = box;
        Frames(1);
    }
    ~CentrePan() override { eng::Screen::Reset(); }
    eng::Vector3 C() { return centre->transform()->position(); }

    eng::SceneObject* planet = nullptr;
    eng::SceneObject* centre = nullptr;
    eng::BoxCollider* box = nullptr;
    MCAMoveCentre* pan = nullptr;
};

TEST_F(CentrePan, APanMovesTheCentreAndTheCameraTogetherWithinTheBox) {
    pan->MoveBy({1, 0.5f, 0});
    ExpectNear(C(), {1, 0.5f, 0});
    ExpectNear(camT()->position(), {1, 0.5f, -10});
}

TEST_F(CentrePan, APanTowardsAWallSlidesAlongItAndACornerEndsInside) {
    pan->MoveBy({5, 1, 0});
    EXPECT_LE(C().x, 2 + 1e-3f);
    EXPECT_GE(C().x, 1.9f);
    EXPECT_NEAR(C().y, 1, 0.05f);  // the part along the wall is kept
    // Back to the middle, so that the diagonal pan does not start from the wall reached by the
    // first one.
    pan->SnapTo(eng::Vector3::zero);
    pan->MoveBy({9, 9, 9});
    EXPECT_TRUE(box->bounds().Contains(C()));
    EXPECT_GT(C().x, 1);
}

TEST_F(CentrePan, WithoutALimitBoxTheCentreMovesFreely) {
    pan->limitBox = nullptr;
    // Far beyond the wall at 2, which would have stopped the centre had the box still been set.
    pan->MoveTo({30, 0, 0});
    ExpectNear(C(), {30, 0, 0});
}

TEST_F(CentrePan, SelectingAgainPutsTheCentreBackAndTheCameraStays) {
    cam->Select(planet);
    pan->MoveBy({1, 0, 0});
    // The centre returns as soon as the selection ends, while the camera keeps the unit it moved
    // along with the pan.
    cam->UnSelect();
    ExpectNear(C(), {0, 0, 0});
    ExpectNear(camT()->position(), {1, 0, -10});
}

TEST_F(CentrePan, TheSavedCentreComesBackWithoutMovingTheCamera) {
    pan->MoveBy({1, 1, 0});
    std::string saved = pan->Serialize();
    pan->SnapTo(eng::Vector3::zero);
    // Puts the camera back by hand, so that any camera movement made by the restore would show in
    // the check below.
    camT()->SetPosition({0, 0, -10});
    ASSERT_TRUE(pan->Restore(saved));
    ExpectNear(C(), {1, 1, 0});
    ExpectNear(camT()->position(), {0, 0, -10});
    // A coordinate that is not finite makes the whole restore fail, and the centre keeps the
    // position it had.
    EXPECT_FALSE(pan->Restore("<MCAMoveCentreSS><currentCentre><x>inf</x></currentCentre></MCAMoveCentreSS>"));
    ExpectNear(C(), {1, 1, 0});
}

TEST_F(CentrePan, DragsPanOnlyForTheTargetAndAfterTheTimeout) {
    pan->timeout = 1;
    // Keeps the selection from resetting the centre, so its position depends on the drags alone.
    pan->resetOnSelect = false;
    eng::Vector2 p{640, 360};
    // Presses button 1 in a frame of its own, moves 20 pixels to the right per frame, then
    // releases. The pointer position is captured by reference, so each drag carries on where the
    // last one ended.
    auto drag = [&](int frames) {
        eng::Input::Feed().PointerMove(p);
        eng::Input::Feed().PointerButton(1, true);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            p.x += 20;
            eng::Input::Feed().PointerMove(p);
            Frames(1);
        }
        eng::Input::Feed().PointerButton(1, false);
        Frames(1);
    };
    drag(5);  // not the target
    ExpectNear(C(), {0, 0, 0});
    cam->Select(planet);
    drag(5);  // within a second of the selection
    ExpectNear(C(), {0, 0, 0});
    Frames(60);
    drag(5);
    EXPECT_LT(C().x, -0.1f);  // the scene follows the pointer: the centre moves the other way
    EXPECT_NEAR(camT()->position().x, C().x, 1e-4f);
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

class DragRotate : public CameraTest {
protected:
    // Starts from the identity rotation so that yaw counts from 0, and places the pointer once so
    // that later moves have a position to differ from.
    DragRotate() {
        eng::Screen::Reset();
        camT()->SetRotation(eng::Quaternion::identity);
        rotate = camObject->AddComponent<MCSMouseDragRotate>();
        Frames(1);
        Move({640, 360});
    }
    ~DragRotate() override { eng::Screen::Reset(); }
    // One pointer event and one frame per call, so a test can count events by counting calls.
    void Move(eng::Vector2 p) {
        pos = p;
        eng::Input::Feed().PointerMove(p);
        Frames(1);
    }
    void Button(bool down) {
        eng::Input::Feed().PointerButton(0, down);
        Frames(1);
    }
    // Euler angles are read as 0 to 360; this folds them to -180 to 180, so 350 becomes -10 and a
    // small turn to the left does not look like a large one.
    float Yaw() {
        float y = camT()->eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    MCSMouseDragRotate* rotate = nullptr;
    eng::Vector2 pos;
};

TEST_F(DragRotate, TheFirstDragEventAfterAPauseIsSwallowed) {
    Button(true);
    std::vector<float> yaws;
    for (int i = 0; i < 4; ++i) {
        Move(pos + eng::Vector2{10, 0});
        yaws.push_back(Yaw());
    }
    // Silent while the drag starts, then one swallowed event, then 10 degrees per event.
    EXPECT_NEAR(yaws[0], 0, 1e-3f);
    EXPECT_NEAR(yaws[1], 0, 1e-3f);
    EXPECT_NEAR(yaws[2], 10, 1e-3f);
    EXPECT_NEAR(yaws[3], 20, 1e-3f);
    // Holding still rotates nothing.
    Frames(1);
    EXPECT_NEAR(Yaw(), 20, 1e-3f);
    // A new drag after a rest of more than three frames loses its first event again.
    Button(false);
    Frames(4);
    Button(true);
    Move(pos + eng::Vector2{10, 0});
    Move(pos + eng::Vector2{10, 0});
    // The same cost as at the start: one event begins the drag and one is swallowed, so only the
    // third turns the camera, from 20 to 30.
    EXPECT_NEAR(Yaw(), 20, 1e-3f);
    Move(pos + eng::Vector2{10, 0});
    EXPECT_NEAR(Yaw(), 30, 1e-3f);
}

}  // namespace
}  // namespace tomo::test
