#include <gtest/gtest.h>

#include "camera/drag/RotateWhenDragged.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {
namespace {

using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

class Rotate : public DragTest {
protected:
    Rotate() {
        globe = Cube("Globe");
        rotate = globe->AddComponent<RotateWhenDragged>();
        Frames(1);
    }
    Quaternion Rot() const { return globe->transform()->rotation(); }

    Vector2 centre{640, 360};
    eng::SceneObject* globe = nullptr;
    RotateWhenDragged* rotate = nullptr;
};

struct CameraAxisCase {
    Vector2 direction;  // of the drag on the screen
    Vector3 axis;       // the camera's axis the object turns about
};

class CameraAxes : public Rotate, public ::testing::WithParamInterface<CameraAxisCase> {};

TEST_P(CameraAxes, TenPixelsTurnTheObjectByTwoDegrees) {
    Vector2 d = GetParam().direction;
    Press(centre);
    At(centre + d * 20);  // the press becomes a drag
    Quaternion before = Rot();
    At(centre + d * 30);
    Quaternion expected = Quaternion::AngleAxis(2, GetParam().axis) * before;
    EXPECT_LT(Quaternion::Angle(Rot(), expected), 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Rot(), before), 2, 0.01f);
    ExpectNear(Pos(globe), Vector3::zero);  // turned about its own centre
}

INSTANTIATE_TEST_SUITE_P(Drag, CameraAxes,
                         ::testing::Values(CameraAxisCase{{1, 0}, Vector3::down},
                                           CameraAxisCase{{0, 1}, Vector3::right}));

struct LimitCase {
    float min, max;
    float pixels;     // dragged to the right, 0.2 degrees each
    float deviation;  // of the forward direction from the start, afterwards
};

class SingleAxis : public Rotate, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SingleAxis, TurnsAboutItsAxisWithinTheLimits) {
    rotate->useCameraAxis = false;
    rotate->minimumRotation = GetParam().min;
    rotate->maximumRotation = GetParam().max;
    PressAndDrag(centre, centre + Vector2{GetParam().pixels, 0});
    Release();
    EXPECT_NEAR(rotate->Deviation(), GetParam().deviation, 0.05f);
    // A turn of +a about the up axis is a deviation of -a.
    ExpectNear(globe->transform()->forward(), Quaternion::AngleAxis(-GetParam().deviation, Vector3::up) * Vector3::forward);
}

INSTANTIATE_TEST_SUITE_P(Limits, SingleAxis,
                         ::testing::Values(LimitCase{-30, 30, 100, -20},   // within the limits
                                           LimitCase{-30, 30, 200, -30},   // 40 degrees asked
                                           LimitCase{-30, 30, -200, 30},   // the other side
                                           LimitCase{0, 0, 100, 0}));      // no turn allowed

TEST_F(Rotate, RestartOnEnableGoesBackToTheStartRotation) {
    rotate->restartOnEnable = true;
    PressAndDrag(centre, centre + Vector2{100, 0});
    Release();
    ASSERT_GT(Quaternion::Angle(Rot(), Quaternion::identity), 1);
    rotate->SetEnabled(false);
    rotate->SetEnabled(true);
    EXPECT_LT(Quaternion::Angle(Rot(), Quaternion::identity), 0.01f);
}

}  // namespace
}  // namespace tomo::test
