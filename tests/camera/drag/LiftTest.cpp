/*
 * Presses on a cube in front of the camera and checks that it is carried nearer at a smaller scale
 * and on another layer, then that a release restores place, scale and layer, whether or not the
 * pointer moved. Both tests share one fixture and compare the cube with its two states, at rest
 * and lifted.
 */
#include <gtest/gtest.h>

#include "camera/drag/DragInFrontOfCamera.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {
namespace {

using eng::Vector2;
using eng::Vector3;

// A telescope 6 units in front of the camera, lifted to 2 units on layer 8.
class Lift : public DragTest {
protected:
    Lift() {
        telescope = Cube("Telescope", {0, 0, -4});
        lift = telescope->AddComponent<DragInFrontOfCamera>();
        lift->changeLayer = 9;
        Frames(2);
    }
    void ExpectAtRest() {
        EXPECT_FALSE(lift->carried());
        ExpectNear(Pos(telescope), {0, 0, -4});
        ExpectNear(telescope->transform()->localScale(), Vector3::one);
        EXPECT_EQ(telescope->layer, 0);
    }
    void ExpectLifted() {
        EXPECT_TRUE(lift->carried());
        EXPECT_NEAR(Distance(Pos(telescope)), 2, 1e-3f);
        // Brought from 6 units away to 2, the cube keeps its apparent size at 2 / 6 = 1/3 of its
        // scale.
        ExpectNear(telescope->transform()->localScale(), Vector3::one / 3);
        EXPECT_EQ(telescope->layer, 8);
    }

    // The telescope lies straight ahead of the camera, so a press here hits it.
    Vector2 centre{640, 360};
    eng::SceneObject* telescope = nullptr;
    DragInFrontOfCamera* lift = nullptr;
};

TEST_F(Lift, CarriedUnderThePointerAtAThirdOfItsScaleThenBack) {
    PressAndDrag(centre, centre + Vector2{60, 40});
    ExpectLifted();
    Vector2 shown = ScreenOf(Pos(telescope));
    EXPECT_NEAR(shown.x, pointer.x, 0.5f);
    EXPECT_NEAR(shown.y, pointer.y, 0.5f);
    EXPECT_TRUE(cam->isLocked());
    Release();
    ExpectAtRest();
}

TEST_F(Lift, ATapPutsTheObjectBackToo) {
    Press(centre);
    ExpectLifted();
    Release();
    ExpectAtRest();
    Press(centre);  // and the next press lifts it from its home again
    ExpectLifted();
    Release();
    ExpectAtRest();
}

}  // namespace
}  // namespace tomo::test
