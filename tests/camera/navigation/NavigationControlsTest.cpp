/*
 * Drives the on-screen joystick and the laser pointer dock as a user would and checks their effect
 * on the camera. The fixture instantiates both from the sample book's templates under an overlay
 * canvas; the tests then select targets, feed pointer or touch input, run frames and read the
 * widgets or the camera. The joystick takes its modes from the selected target and passes its
 * deflection on each frame while held, as a rotation or a pan. The laser, while on, locks the
 * camera during a touch. Place must run before any test touches the widgets.
 */
#include <vector>

#include "camera/navigation/LaserPointerDock.h"
#include "camera/navigation/NavigationControlKnob.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/Selectable.h"
#include "shell/AnnotationState.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

// A rotate behaviour that records the deltas the camera hands it.
class NavRotateRecorder : public MCTRotate {
    TOMO_COMPONENT(NavRotateRecorder)
    std::vector<eng::Vector3> deltas;
    int Priority() override { return 0; }
    void RotateBy(eng::Vector3 delta, MCam*) override { deltas.push_back(delta); }
};
TOMO_REGISTER(NavRotateRecorder, MCTRotate)

namespace {

using eng::Vector2;

// The sample book's overlay canvas (scaled from 1920x1080) on a screen of the given size, with
// the joystick and the laser pointer dock from its default style.
class NavigationControls : public CameraTest {
protected:
    // The resource root has to be set before Place loads its templates.
    NavigationControls() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        events = eng::EventSystem::GetOrCreate();
    }
    ~NavigationControls() override { eng::Screen::Reset(); }

    // Kept out of the constructor because some tests need a selection, or a missing camera, before
    // the widgets exist. The screen size is set first so that the canvas scales to it: 960 wide
    // gives half of the 1920 layout. The closing frame lets the new components start up.
    void Place(int width = 960, int height = 540) {
        eng::Screen::SetSize(width, height);
        canvas = eng::Instantiate(*eng::Resources::LoadTemplate("Style-Default/OverlayCanvas"));
        joystick = eng::Instantiate(*eng::Resources::LoadTemplate("Style-Default/NavigationControl"), canvas);
        dock = eng::Instantiate(*eng::Resources::LoadTemplate("Style-Default/LaserPointer"), canvas);
        knob = joystick->GetComponentInChildren<NavigationControlKnob>(true);
        laser = dock->GetComponent<LaserPointerDock>();
        Frames(1);
    }
    // Uses the holder, which stays put, because the knob itself moves with the pointer. On the
    // overlay canvas its position is in screen pixels and can be fed straight back as a pointer
    // position.
    Vector2 Centre() {
        eng::Vector3 c = knob->holder->position();
        return {c.x, c.y};
    }
    // A press on the knob's centre, then the pointer moved to `to` (one frame each).
    void Hold(Vector2 to) {
        // Polled input and the event system are fed separately, so each step of the gesture must
        // be told to both.
        eng::Input::Feed().PointerMove(Centre());
        eng::Input::Feed().PointerButton(0, true);
        events->PointerDown(Centre());
        Frames(1);
        eng::Input::Feed().PointerMove(to);
        events->PointerMove(to);
        Frames(1);
    }
    void Release(Vector2 at) {
        eng::Input::Feed().PointerButton(0, false);
        events->PointerUp(at);
        Frames(1);
    }
    // A target with the default camera set-up, given orbit limits and, optionally, a centre pan.
    eng::SceneObject* Selectable(float limit, bool pan) {
        // The limit is used for both axes and both signs, so 0 leaves no room to rotate.
        eng::SceneObject* o = Target("Selectable");
        auto* setup = o->AddComponent<MCTGDefault>();
        setup->minX = -limit;
        setup->maxX = limit;
        setup->minY = -limit;
        setup->maxY = limit;
        // The centre to pan is the target's own transform, so a pan shows up as the target moving.
        if (pan) o->AddComponent<MCAMoveCentre>()->targetCentre = o->transform();
        Frames(1);
        return o;
    }
    eng::CanvasGroup* group() { return knob->canvasGroup.get(); }
    // Shown and Hidden each ask for all three settings of the group, so a half-faded group, or an
    // invisible one that still catches clicks, is neither.
    bool Shown() { return group()->alpha == 1 && group()->blocksRaycasts && group()->interactable; }
    bool Hidden() { return group()->alpha == 0 && !group()->blocksRaycasts && !group()->interactable; }

    eng::EventSystem* events = nullptr;
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* joystick = nullptr;
    eng::SceneObject* dock = nullptr;
    NavigationControlKnob* knob = nullptr;
    LaserPointerDock* laser = nullptr;
};

struct PermissionCase {
    const char* name;
    bool setup;  // the target has the default camera set-up
    float limit;
    bool pan;
    // Expected joystick state; rotating is compared only when the joystick is shown.
    bool shown, rotating, buttons;
};

class KnobPermissions : public NavigationControls, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(KnobPermissions, TheSelectionSetsTheModesAndTheButtons) {
    const PermissionCase& c = GetParam();
    Place();
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(Shown());  // nothing selected yet: both modes, rotating
    EXPECT_TRUE(knob->rotating);
    eng::SceneObject* target = c.setup ? Selectable(c.limit, c.pan) : Target("Plain");
    cam->Select(target, -1);
    Frames(1);
    // Checks both predicates because one being false does not make the other true.
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Hidden(), !c.shown);
    if (c.shown) {
        EXPECT_EQ(knob->rotating, c.rotating);
    }
    EXPECT_EQ(knob->buttonsParent->activeSelf(), c.buttons);
}

// The mode buttons appear only when there is a choice, that is with both modes allowed, and
// rotation is then the active one. A limit of 0.0005 counts as no rotation at all, as 0 does.
INSTANTIATE_TEST_SUITE_P(Selections, KnobPermissions,
                         ::testing::Values(PermissionCase{"Both", true, 60, true, true, true, true},
                                           PermissionCase{"RotateOnly", true, 60, false, true, true, false},
                                           PermissionCase{"PanOnly", true, 0, true, true, false, false},
                                           PermissionCase{"TinyLimitsArePanOnly", true, 0.0005f, true, true, false, false},
                                           PermissionCase{"Neither", true, 0, false, false, false, false},
                                           PermissionCase{"NoCameraSetUp", false, 0, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationControls, AJoystickMadeAfterASelectionFollowsIt) {
    // Selecting before Place means that the joystick cannot have seen the selection change and
    // must pick up the current selection when it starts.
    cam->Select(Selectable(0, false), -1);
    Place();
    EXPECT_FALSE(knob->allowRotate || knob->allowDrag);
    EXPECT_TRUE(Hidden());
}

TEST_F(NavigationControls, TheModeButtonsSwitchModeAndColours) {
    Place();
    auto* rotateIcon = knob->rotateBtnIcon.get();
    auto* dragIcon = knob->dragBtnIcon.get();
    EXPECT_EQ(rotateIcon->color, knob->activeIconColor);
    EXPECT_EQ(dragIcon->color, knob->inactiveIconColor);
    // The buttons are found by their names in the template, so renaming them there breaks this
    // test.
    joystick->FindDescendant("DragBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(knob->rotating);
    EXPECT_EQ(rotateIcon->color, knob->inactiveIconColor);
    EXPECT_EQ(dragIcon->color, knob->activeIconColor);
    joystick->FindDescendant("RotateBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(knob->rotating);
}

TEST_F(NavigationControls, HeldAtTheRimItRotatesByAUnitDirectionEveryFrameAndRecentresOnRelease) {
    Place();
    eng::SceneObject* target = Selectable(60, false);
    auto* recorder = target->AddComponent<NavRotateRecorder>();
    cam->Select(target, -1);
    Frames(1);
    float r = knob->TravelRadius();
    // Offset (3r, 4r) has length 5r, so the knob is held at the rim in direction (0.6, 0.8) and
    // the camera gets that unit vector, not the longer offset.
    Vector2 far = Centre() + Vector2{3 * r, 4 * r};  // beyond the rim
    Hold(far);
    Frames(2);
    // Once a frame while held: at the centre in the frame of the press, then at the rim.
    ASSERT_EQ(recorder->deltas.size(), 4u);
    ExpectNear(recorder->deltas[0], eng::Vector3::zero);
    for (size_t i = 1; i < 4; ++i) ExpectNear(recorder->deltas[i], {0.6f, 0.8f, 0});
    eng::Vector3 rim = knob->myTransform->position() - knob->holder->position();
    EXPECT_NEAR(rim.magnitude(), r, 1e-3f);
    Release(far);
    ExpectNear(knob->myTransform->localPosition(), eng::Vector3::zero);
    EXPECT_EQ(knob->deflection, Vector2::zero);
    Frames(3);
    // Three more frames after the release add nothing, so letting go must stop the rotation as
    // well as recentre the knob.
    EXPECT_EQ(recorder->deltas.size(), 4u);
}

// The travel radius is measured on the screen, so a pointer half a radius away deflects the knob
// by a half whatever the canvas's scale.
class KnobScale : public NavigationControls, public ::testing::WithParamInterface<int> {};

// Heights keep the 16:9 shape of the layout, so width / 1920 is the scale in both directions: a
// third at 640, four thirds at 2560.
TEST_P(KnobScale, TheRadiusIsInScreenPixels) {
    int width = GetParam();
    Place(width, width * 9 / 16);
    float scale = width / 1920.0f;
    float r = knob->TravelRadius();
    EXPECT_NEAR(r, knob->holder->rect().width * scale * knob->limit, 1e-3f);
    Hold(Centre() + Vector2{0, -r / 2});
    ExpectNear({knob->deflection.x, knob->deflection.y, 0}, {0, -0.5f, 0});
    eng::Vector3 offset = knob->myTransform->position() - knob->holder->position();
    ExpectNear(offset, {0, -r / 2, 0});
}

INSTANTIATE_TEST_SUITE_P(Screens, KnobScale, ::testing::Values(640, 960, 1920, 2560));

TEST_F(NavigationControls, PanModeShiftsTheCentreAlongTheCameraRight) {
    Place();
    // A zero limit with a centre to pan leaves pan as the only mode, so no mode button has to be
    // pressed.
    eng::SceneObject* target = Selectable(0, true);
    cam->Select(target, -1);
    Frames(1);
    ASSERT_FALSE(knob->rotating);
    eng::Vector3 camStart = camT()->position();
    // Ten radii out still counts as full deflection of 1. The press frame inside Hold is at the
    // centre and adds no shift.
    Hold(Centre() + Vector2{10 * knob->TravelRadius(), 0});
    Frames(1);
    // Two frames held at the rim, each 0.1 x 0.5 along the camera's right (+x here).
    ExpectNear(target->transform()->position(), {0.1f, 0, 0});
    // The camera shifts by the same amount as the centre, so the object keeps its place relative
    // to the camera.
    ExpectNear(camT()->position(), camStart + eng::Vector3{0.1f, 0, 0});
}

TEST_F(NavigationControls, InvertedAxesReverseTheDeflection) {
    Place();
    knob->invertX = knob->invertY = true;
    float r = knob->TravelRadius();
    // Both offsets lie inside the rim, so nothing is clamped and (1/4, 1/2) comes out with just
    // the signs turned.
    Hold(Centre() + Vector2{r / 4, r / 2});
    ExpectNear({knob->deflection.x, knob->deflection.y, 0}, {-0.25f, -0.5f, 0});
}

TEST_F(NavigationControls, ALockedCameraOrTheLockFlagHidesTheJoystick) {
    Place();
    // One call to LockInteraction lapses after a few frames, so the joystick hides and comes back
    // by itself. The knob's own locked flag below has to be set by hand and hides it as well.
    cam->LockInteraction();
    Frames(1);  // the lock takes hold after the frame's updates
    EXPECT_TRUE(Shown());
    Frames(2);
    EXPECT_TRUE(Hidden());
    Frames(1);
    EXPECT_TRUE(Shown());
    knob->locked = true;
    Frames(1);
    EXPECT_TRUE(Hidden());
}

TEST_F(NavigationControls, WithoutACameraControllerTheJoystickShowsButDoesNothing) {
    // The camera goes before Place so that the joystick starts without one; the knob must still
    // follow the pointer to full deflection.
    eng::DestroyImmediate(camObject);
    Place();
    EXPECT_TRUE(Shown());
    Hold(Centre() + Vector2{100, 0});
    EXPECT_NEAR(knob->deflection.x, 1, 1e-4f);
}

TEST_F(NavigationControls, TheLaserStaysHiddenWhileOffAndLeavesTheCameraFree) {
    Place();
    eng::RectTransform* image = laser->laser.get();
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_EQ(laser->laserIndicator->color, LaserPointerDock::offLamp);
    // The same press that would point with the laser on must neither show the image nor lock the
    // camera while it is off.
    eng::Input::Feed().PointerMove({300, 200});
    eng::Input::Feed().PointerButton(0, true);
    Frames(3);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(cam->isLocked());
}

TEST_F(NavigationControls, TheLaserOnFollowsTheFingerAndHoldsTheCamera) {
    Place();
    dock->GetComponent<eng::Button>()->Press();
    eng::RectTransform* image = laser->laser.get();
    EXPECT_TRUE(laser->isActive);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(laser->laserIndicator->color, LaserPointerDock::onLamp);
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Began, {300, 200});
    Frames(1);
    // The image sits at the touch in screen pixels. Its own z is used as the expected one, so only
    // x and y are really compared.
    ExpectNear(image->position(), {300, 200, image->position().z});
    eng::Vector3 before = camT()->position();
    cam->MoveBy(eng::Vector3{1, 0, 0}, false);
    ExpectNear(camT()->position(), before);  // locked: the drag points instead of moving
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Ended, {300, 200});
    // The lock outlasts the touch briefly, so a few frames run before the camera is expected to be
    // free.
    Frames(3);
    EXPECT_FALSE(cam->isLocked());
    dock->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_EQ(laser->laserIndicator->color, LaserPointerDock::offLamp);
}

TEST_F(NavigationControls, TheDockTellsItsAnimatorTheLaserAndTheAnnotationEditing) {
    Place();
    eng::Animator* animator = laser->myAnimator.get();
    ASSERT_NE(animator, nullptr);
    dock->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(animator->GetBool("active"));
    annotation_state::editing() = true;
    // The dimming is animated, so enough frames must pass for the alpha to settle at 0.35, and
    // again at 1 after editing ends.
    Frames(30);
    EXPECT_TRUE(animator->GetBool("annotation"));
    EXPECT_NEAR(dock->GetComponent<eng::CanvasGroup>()->alpha, 0.35f, 1e-3f);  // the dock dims
    annotation_state::editing() = false;
    Frames(30);
    EXPECT_FALSE(animator->GetBool("annotation"));
    EXPECT_NEAR(dock->GetComponent<eng::CanvasGroup>()->alpha, 1, 1e-3f);
}

}  // namespace
}  // namespace tomo::test
