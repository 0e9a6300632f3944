// The camera locks: a lock component held enabled, and the lock while an object is pressed or
// dragged, with every way a press can end.
#include <string>
#include <vector>

#include "camera/core/MCALockCamera.h"
#include "camera/core/MCALockWhenDragged.h"
#include "camera/input/DragByCollider.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

class CameraLock : public CameraTest {
protected:
    // The object is left at its default position, the origin, which the target camera test relies
    // on when it expects a refused move to leave the camera at zero.
    MCam* SecondCamera() {
        eng::SceneObject* o = eng::SceneObject::Create("Second Camera");
        o->AddComponent<eng::Camera>();
        return o->AddComponent<MCam>();
    }
};

TEST_F(CameraLock, WithoutATargetEveryCameraIsHeldAndFreeTwoFramesAfterTheLastLock) {
    MCam* second = SecondCamera();
    auto* lock = eng::SceneObject::Create("Lock")->AddComponent<MCALockCamera>();
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(cam->isLocked()) << frame;
        EXPECT_TRUE(second->isLocked()) << frame;
    }
    // The last lock, asserted in the frame before, still holds the next frame.
    lock->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(cam->isLocked());
    EXPECT_TRUE(second->isLocked());
    Frames(1);
    EXPECT_FALSE(cam->isLocked());
    EXPECT_FALSE(second->isLocked());
}

TEST_F(CameraLock, ATargetCameraIsTheOnlyOneHeld) {
    MCam* second = SecondCamera();
    auto* lock = eng::SceneObject::Create("Lock")->AddComponent<MCALockCamera>();
    lock->targetCam = second;
    Frames(2);
    EXPECT_TRUE(second->isLocked());
    EXPECT_FALSE(cam->isLocked());
    eng::Vector3 start = camT()->position();
    // Both cameras get the same move, so the difference in the outcome can come only from the
    // lock.
    second->MoveTo(eng::Vector3{1, 2, 3}, false);
    EXPECT_EQ(second->camTransform()->position(), eng::Vector3::zero);
    cam->MoveTo(eng::Vector3{1, 2, 3}, false);
    EXPECT_NE(camT()->position(), start);
}

// A handle: a sphere of radius 0.5 at the origin, about 31 px across on the default screen,
// with a pointer-message source and the lock while dragged.
class DragLock : public CameraLock {
protected:
    // The handle is switched off while it is put together, so its collider, message source and
    // lock are all present when it wakes.
    DragLock() {
        handle = Target("Handle");
        handle->SetActive(false);
        handle->AddComponent<eng::SphereCollider>();
        drag = handle->AddComponent<DragByCollider>();
        lockWhenDragged = handle->AddComponent<MCALockWhenDragged>();
        handle->SetActive(true);
        // Pointer input is in screen pixels, so the origin is projected once and the tests add
        // pixel offsets to it.
        eng::Vector3 c = cam->targetCamera->WorldToScreenPoint(eng::Vector3::zero);
        centre = {c.x, c.y};
        Frames(1);
    }
    MCALockCamera* locker() { return lockWhenDragged->locker.get(); }
    // The fed event is taken up by the frame run here, so one call of At() or Button() is one
    // frame; the frame counts in the tests depend on that.
    void At(eng::Vector2 p) {
        eng::Input::Feed().PointerMove(p);
        Frames(1);
    }
    void Button(bool down) {
        eng::Input::Feed().PointerButton(0, down);
        Frames(1);
    }

    eng::SceneObject* handle = nullptr;
    DragByCollider* drag = nullptr;
    MCALockWhenDragged* lockWhenDragged = nullptr;
    eng::Vector2 centre;
};

TEST_F(DragLock, ItOwnsADisabledLockAndListensToTheHandlesMessages) {
    ASSERT_NE(locker(), nullptr);
    EXPECT_EQ(locker(), handle->GetComponent<MCALockCamera>());
    EXPECT_FALSE(locker()->enabled());
    ASSERT_EQ(drag->messageTargets.size(), 1u);
    EXPECT_EQ(drag->messageTargets[0].get(), handle);
    EXPECT_FALSE(cam->isLocked());
}

TEST_F(DragLock, RemovingItDuringAPressReleasesTheCamera) {
    handle->SendMessage("WasClicked", eng::Vector2{1, 2});
    Frames(1);
    ASSERT_TRUE(cam->isLocked());
    eng::Destroy(lockWhenDragged);
    // One frame more than the two a lock needs to run out after it was last asserted.
    Frames(3);
    EXPECT_FALSE(cam->isLocked());
}

struct MessageCase {
    std::vector<const char*> messages;
    bool locked;
};

class LockSequences : public DragLock, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(LockSequences, PressesAndPanelDragsLockAndEveryEndUnlocks) {
    for (const char* m : GetParam().messages) handle->SendMessage(m, eng::Vector2{1, 2});
    // No frame runs between the messages, so this looks at the lock component's own flag and not
    // at the camera, whose lock follows it with a delay.
    EXPECT_EQ(locker()->enabled(), GetParam().locked);
}

// The last case covers a stray end: a MouseUp with no press before it must not swallow the press
// that follows.
INSTANTIATE_TEST_SUITE_P(
    Messages, LockSequences,
    ::testing::Values(MessageCase{{"WasClicked"}, true}, MessageCase{{"WasClicked", "Holding"}, true},
                      MessageCase{{"WasClicked", "MouseUp"}, false}, MessageCase{{"WasClicked", "DragEnd"}, false},
                      MessageCase{{"WasClicked", "SingleClick"}, false}, MessageCase{{"OnDragStart"}, true},
                      MessageCase{{"OnDragStart", "OnDragEnd"}, false}, MessageCase{{"MouseUp", "WasClicked"}, true}));

// One press, in pixels. The handle's radius is about 15 px on screen, so an offset of 10 is still
// over it and 100 is off it. minToDrag decides whether the movement counts as a drag: 10 px with a
// limit of 5 does, 100 px with a limit of 1000 stays a tap.
struct PressCase {
    const char* name;
    eng::Vector2 pressAt;  // from the handle's centre
    eng::Vector2 releaseAt;
    float minToDrag;
    bool lockedDuringPress;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class LockedPresses : public DragLock, public ::testing::WithParamInterface<PressCase> {};

// Locked while pressed, still in the release frame and free two frames later, however it ends.
TEST_P(LockedPresses, TheCameraIsStillWhilePressedAndFreeTwoFramesAfterTheRelease) {
    const PressCase& p = GetParam();
    drag->minToDrag = p.minToDrag;
    At(centre + p.pressAt);
    Button(true);
    EXPECT_EQ(drag->clicking(), p.lockedDuringPress);
    // Moves in four equal steps instead of one jump: for a release at 200 the pointer passes 50,
    // 100, 150 and 200.
    for (int i = 1; i <= 4; ++i) At(centre + p.pressAt + (p.releaseAt - p.pressAt) * (i / 4.0f));
    EXPECT_EQ(cam->isLocked(), p.lockedDuringPress);
    eng::Vector3 start = camT()->position();
    cam->MoveTo(eng::Vector3{1, 2, 3}, false);
    EXPECT_EQ(camT()->position() == start, p.lockedDuringPress);
    // Undoes the move in the case where the camera was free; while it is locked this call is
    // refused as well and the camera is already at start.
    cam->MoveTo(start, false);
    Button(false);
    // The lock component goes off in the release frame, but its last assertion still holds the
    // camera, hence the two different expectations.
    EXPECT_FALSE(locker()->enabled());
    EXPECT_EQ(cam->isLocked(), p.lockedDuringPress);
    Frames(2);
    EXPECT_FALSE(cam->isLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Releases, LockedPresses,
    ::testing::Values(PressCase{"TapReleasedOver", {0, 0}, {5, 0}, 15, true},
                      PressCase{"DragReleasedOver", {0, 0}, {0, 10}, 5, true},
                      PressCase{"DragReleasedElsewhere", {0, 0}, {200, 0}, 15, true},
                      // No "MouseUp": only "SingleClick" tells the press is over.
                      PressCase{"TapReleasedOff", {0, 0}, {100, 0}, 1000, true},
                      PressCase{"PressOffTheHandle", {100, 0}, {0, 0}, 15, false}));

}  // namespace
}  // namespace tomo::test
