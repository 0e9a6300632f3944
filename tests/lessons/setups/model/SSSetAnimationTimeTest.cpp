// Posing model-object animations at a point of their current state for a step.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "lessons/setups/model/SSSetAnimationTime.h"
#include "objects/behaviours/MOPlayAnimation.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

// Idle is the layer's default and its clip keeps x at 0 throughout, while Spin moves x from 0 to 2
// over its 2 seconds. A test that finds Spin current therefore knows that the player's
// startingState took effect.
const char* kStates = R"({
  "clips": {"Idle": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 0]]}]},
            "Spin": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]}},
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Spin", "clip": "Spin"}]}]})";

class AnimationTime : public ModelSetupTest {
protected:
    AnimationTime() {
        model->SetActive(false);  // the player starts its state when enabled, once set up
        animator = model->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kStates, "states.ctrl.json");
        player = model->AddComponent<MOPlayAnimation>();
        player->startingState = "Spin";
        model->SetActive(true);
        setup = Setup<SSSetAnimationTime>();
        // The second value is a percentage of the state's length: 50 puts the state at normalised
        // time 0.5.
        setup->animationSetups = {{player, 50}};
    }
    eng::AnimatorStateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }

    eng::Animator* animator = nullptr;
    MOPlayAnimation* player = nullptr;
    SSSetAnimationTime* setup = nullptr;
};

TEST_F(AnimationTime, EachOperationFromEachStartingPoint) {
    struct Row {
        float start;  // normalised time of the current state before the operation
        Op op;
        float after;
    };
    // Entry and refresh give 0.5 from whatever point the state had reached. Exit and interrupt
    // leave it where it was, so they start from 0.25, a point the setup would never give.
    const Row rows[] = {
        {0, Op::Enter, 0.5f},  {0.9f, Op::Enter, 0.5f},    {0.9f, Op::Refresh, 0.5f},
        {0.25f, Op::Exit, 0.25f}, {0.25f, Op::Interrupt, 0.25f},
    };
    for (const Row& r : rows) {
        // The player takes a percentage while the table holds normalised time, so 0.9 is passed as
        // 90.
        player->PlayCurrentAtPoint(r.start * 100);
        Apply(*setup, r.op);
        EXPECT_EQ(State().name, "Spin") << Name(r.op);
        EXPECT_NEAR(State().normalizedTime, r.after, 1e-5f) << Name(r.op) << " from " << r.start;
    }
}

TEST_F(AnimationTime, PosesTheCurrentStateOfEachPlayerInListOrder) {
    // Idle is made current in place of startingState, so the test shows that posing keeps the
    // current state and does not go back to Spin.
    player->PlayAnimation("Idle");
    Frames(10);
    // Two records for one player: the last one is where it stands.
    setup->animationSetups = {{player, 20}, {nullptr, 10}, {player, 80}};
    // The records are applied in order: 20 first, then the empty player is passed over with a
    // warning, then 80, which leaves normalised time at 0.8.
    setup->EnterStep();
    EXPECT_EQ(State().name, "Idle");
    EXPECT_NEAR(State().normalizedTime, 0.8f, 1e-5f);
    setup->ExitStep();
    setup->ExitStep();
    EXPECT_NEAR(State().normalizedTime, 0.8f, 1e-5f) << "leaving leaves it there";
    EXPECT_EQ(NullWarnings(), 1);
}

}  // namespace
}  // namespace tomo::test
