/*
 * Checks that dragging scrubs an animation and that editing an annotation freezes it. The fixture
 * builds a model with a one-state animator and the scrub behaviour, and tests reach the behaviour
 * through the selected camera, directly, or just by running frames. Playback position is read as
 * normalized time, after a zero-length Advance where a test has changed it.
 */
#include "camera/motion/MCTMouseDragScrubAnimation.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/AnnotationState.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

// One clip of length 2 as the default state, so normalized time 0.5 means 1 second in.
const char* kSpin = R"({
  "clips": {"Anim": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 10]]}]}},
  "layers": [{"name": "Base Layer", "default": "Anim", "states": [{"name": "Anim", "clip": "Anim"}]}]
})";

class Scrub : public CameraTest {
protected:
    Scrub() {
        eng::Screen::Reset();
        model = Target("Model");
        animator = model->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kSpin, "spin.ctrl.json");
        scrub = model->AddComponent<MCTMouseDragScrubAnimation>();
        scrub->animator = animator;
    }
    // The editing flag and the screen are global, so values left behind would leak into later
    // tests.
    ~Scrub() override {
        annotation_state::editing() = false;
        eng::Screen::Reset();
    }
    float Norm() { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    eng::SceneObject* model = nullptr;
    eng::Animator* animator = nullptr;
    MCTMouseDragScrubAnimation* scrub = nullptr;
};

TEST_F(Scrub, AFullScreenWidthToTheRightScrubsFromTheEndToTheStartAndStopsTheAnimator) {
    // Starts at the end of the clip; Advance(0) applies the jump without letting time pass.
    animator->Play("Anim", 0, 1);
    animator->Advance(0);
    cam->Select(model);
    cam->RotateBy({static_cast<float>(eng::Screen::width()), 0});
    animator->Advance(0);
    EXPECT_FLOAT_EQ(animator->speed, 0);
    EXPECT_NEAR(Norm(), 0, 1e-4f);
    // Half a width to the left adds 0.5, so dragging right runs back in time and dragging left
    // runs forward.
    cam->RotateBy({-static_cast<float>(eng::Screen::width()) / 2, 0});
    animator->Advance(0);
    EXPECT_NEAR(Norm(), 0.5f, 1e-4f);
}

TEST_F(Scrub, EditingAnAnnotationHoldsTheAnimatorAndRestoresItsSpeedAfterwards) {
    // A speed other than the usual 1 shows that the earlier value is restored, not a fixed one.
    // The model is not selected here, so the hold does not depend on selection.
    animator->speed = 2;
    annotation_state::editing() = true;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->speed, 0);
    annotation_state::editing() = false;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->speed, 2);
}

TEST_F(Scrub, WithoutAnAnimatorItDisablesItselfWithAnError) {
    scrub->animator = nullptr;
    // Called directly, without a selection; the behaviour must switch itself off and log instead
    // of using the null animator.
    scrub->RotateBy({10, 0, 0}, cam);
    EXPECT_FALSE(scrub->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Improperly setup MCTMouseDragScrubAnimation, disabling self. (No animator)"));
}

}  // namespace
}  // namespace tomo::test
