/*
 * Checks the set-up that shows a slider for scrubbing one animation. The first entry makes the
 * slider on the overlay canvas and starts the animation at a given time and speed. From then on
 * the two follow each other: while it plays, the slider takes the animation's time, and while the
 * slider is held, the animation takes the slider's value and stands still. Exit hides the slider,
 * and a later entry goes back to the start time but keeps a pause. Times are normalized, so 0.1 is
 * one second of the ten-second clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "lessons/setups/view/SSShowAnimationSlider.h"
#include "panels/widgets/controls/SliderClickHoldAndDragListener.h"
#include "tests/lessons/setups/view/ViewSetupsFixture.h"

namespace tomo::test {
namespace {

// The default state has speed 0, so nothing moves until the set-up plays "Orbit". The idle state
// uses the same clip, so the checks have to look at the state's name as well as its time.
const char* kOrbit = R"({
  "clips": {"Orbit": {"length": 10, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [10, 10]]}]}},
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "Orbit", "speed": 0}, {"name": "Orbit", "clip": "Orbit"}]}]
})";

class AnimationSliderTest : public ViewSetupTest {
protected:
    AnimationSliderTest() {
        auto* earth = eng::SceneObject::Create("Earth");
        animator = earth->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kOrbit, "orbit.ctrl.json");
        setup = Setup<SSShowAnimationSlider>("Scrub", {"a"});
        setup->animator = animator;
        setup->animationToControl = "Orbit";
        setup->normalizedInitTime = 0.2f;
        setup->initAnimationSpeed = 0.5f;
    }
    // The slider object is made at the first entry, so this and Part() are for use after one. The
    // true includes inactive objects, as the slider is hidden after an exit and one of the two
    // icons is hidden at a time.
    eng::Slider* Slider() { return setup->sliderObject()->GetComponentInChildren<eng::Slider>(true); }
    eng::SceneObject* Part(const char* name) { return setup->sliderObject()->FindDescendant(name, true); }
    float Time() { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    bool PlayShown() { return Part("IconPlay")->activeSelf(); }
    bool PauseShown() { return Part("IconPause")->activeSelf(); }
    void PressPlayPause() { Part("PlayPauseBtn")->GetComponent<eng::Button>()->Press(); }
    // Quarter seconds: at half speed a 10 s clip moves 0.0125 a step.
    void Step(int n) { Frames(n, 0.25f); }

    eng::Animator* animator = nullptr;
    SSShowAnimationSlider* setup = nullptr;
};

TEST_F(AnimationSliderTest, TheFirstEntryMakesTheSliderAndPlaysFromTheStartTime) {
    StepSetupManager::SelectStep("a");
    eng::SceneObject* go = setup->sliderObject();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "MOAnimationSlider");
    EXPECT_EQ(go->parent()->name, "OverlayCanvas");
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_FLOAT_EQ(Slider()->value(), 0.2f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Orbit");
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(PlayShown());
    Step(4);  // 1 s at half speed of a 10 s clip
    // Four steps add 4 x 0.0125 = 0.05 to the start at 0.2. The slider was set before the last of
    // them and shows 0.2 + 3 x 0.0125 = 0.2375.
    EXPECT_NEAR(Time(), 0.25f, 1e-4f);
    EXPECT_NEAR(Slider()->value(), 0.2375f, 1e-4f);  // read before this frame's animation step
    setup->EnterStep();  // one slider only
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("OverlayCanvas")->children().size(), 1u);
}

TEST_F(AnimationSliderTest, HoldingScrubsAndStopsTheAnimation) {
    setup->EnterStep();
    eng::Slider* slider = Slider();
    // The pointer press is what makes the following value change a drag; the same SetValue at the
    // end of the test, after the release, must leave the animation alone.
    slider->onPointerDown.Invoke();
    slider->SetValue(0.7f);  // a drag: the listener scrubs at once
    EXPECT_NEAR(Time(), 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->speed, 0);
    // Three frames would add 0.0375 if the animation were still running while held.
    Step(3);
    EXPECT_NEAR(Time(), 0.7f, 1e-4f);
    slider->onPointerUp.Invoke();
    // Both steps after the release count: 0.7 + 2 x 0.0125 = 0.725.
    Step(2);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    EXPECT_NEAR(Time(), 0.725f, 1e-4f);
    slider->SetValue(0.1f);  // a change not held (not a drag) scrubs nothing
    EXPECT_GT(Time(), 0.7f);
}

TEST_F(AnimationSliderTest, PlayPauseTurnsTheAnimationAndTheIconsOverFromTheNextFrame) {
    setup->EnterStep();
    PressPlayPause();
    // The press changes the multiplier and the icons at once, while the animator keeps 0.5 until
    // the next frame writes start speed times multiplier: 0.5 x 0 = 0, and 0.5 x 1 = 0.5 after the
    // second press.
    EXPECT_FLOAT_EQ(setup->pauseMultiplier(), 0);
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(PauseShown());
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(animator->speed, 0);
    PressPlayPause();
    EXPECT_FLOAT_EQ(setup->pauseMultiplier(), 1);
    EXPECT_TRUE(PauseShown());
    Step(1);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
}

TEST_F(AnimationSliderTest, LeftPausedItComesBackPausedAtTheStartTime) {
    StepSetupManager::SelectStep("a");
    // Plays on to 0.25, so that coming back at 0.2 proves a return to the start time and not a
    // resumed one.
    Step(4);
    PressPlayPause();
    StepSetupManager::SelectStep("b");
    EXPECT_FALSE(setup->sliderObject()->activeSelf());
    StepSetupManager::SelectStep("c");  // the deferred interrupt changes nothing
    EXPECT_FALSE(setup->sliderObject()->activeSelf());
    StepSetupManager::SelectStep("a");
    EXPECT_TRUE(setup->sliderObject()->activeSelf());
    EXPECT_NEAR(Time(), 0.2f, 1e-4f);
    // Checked before a frame has run: the entry itself must apply the pause, or the animation
    // would move on for a step.
    EXPECT_FLOAT_EQ(animator->speed, 0);
    EXPECT_TRUE(PlayShown());
    Step(2);
    EXPECT_NEAR(Time(), 0.2f, 1e-4f);
}

TEST_F(AnimationSliderTest, EachOperation) {
    struct Case {
        const char* name;
        void (StepSetupObj::*op)();
        bool shown;
        float time;
    };
    setup->EnterStep();
    Step(4);
    // The rows build on one another, so their order matters. Four steps have brought the time to
    // 0.25; interrupt keeps it, refresh takes it back to 0.2, and as no frame runs in between, it
    // stays there for the rest.
    for (const Case& c : {Case{"interrupt", &StepSetupObj::InterruptStep, true, 0.25f},
                          Case{"refresh", &StepSetupObj::RefreshStep, true, 0.2f},
                          Case{"exit", &StepSetupObj::ExitStep, false, 0.2f},
                          Case{"exit again", &StepSetupObj::ExitStep, false, 0.2f},
                          Case{"enter", &StepSetupObj::EnterStep, true, 0.2f}}) {
        SCOPED_TRACE(c.name);
        // Through a local: GCC 12's undefined-behaviour checker misreads `this` on a
        // member-function pointer call whose object is a fixture member (see ParticleControlTest).
        auto* const target = setup;
        (target->*c.op)();
        EXPECT_EQ(setup->sliderObject()->activeSelf(), c.shown);
        EXPECT_NEAR(Time(), c.time, 1e-4f);
    }
}

TEST_F(AnimationSliderTest, TheSliderFollowsAlsoForAHolderThatIsNotActive) {
    setup->gameObject()->SetActive(false);
    StepSetupManager::SelectStep("a");
    Step(5);
    // Five steps bring the animation to 0.2625 and the slider, one step behind, to 0.25. The
    // following must therefore work without the holder being active.
    EXPECT_NEAR(Slider()->value(), 0.25f, 1e-4f);
    StepSetupManager::SelectStep("c");
    EXPECT_FALSE(setup->sliderObject()->activeSelf());
}

TEST_F(AnimationSliderTest, WithoutTheTemplateItWarnsOnceAndStillPlays) {
    // Removed before the first entry, because that is when the slider would be made from it.
    std::filesystem::remove(resources() / "Style-Default/MOAnimationSlider.tpl.json");
    eng::Resources::SetRoot(resources());
    setup->EnterStep();
    setup->ExitStep();
    setup->EnterStep();
    EXPECT_EQ(Lines("no style template MOAnimationSlider"), 1);
    // With no slider made, both entries and the exit have to cope with null, and the animation
    // must still start at 0.2 with speed 0.5.
    EXPECT_EQ(setup->sliderObject(), nullptr);
    EXPECT_NEAR(Time(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
}

}  // namespace
}  // namespace tomo::test
