/*
 * Drives an Animator through a small door controller and checks which state it is in and where the
 * door stands. Parameters set by a test take effect when the next frame evaluates the transitions,
 * whereas Play changes the state at once. Most tests share the kDoor controller and step by 0.1 s;
 * the last one loads a faulty controller to check the error messages.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// Curves without a path move the Animator's own object. Closed holds x = 0, Opening runs from 0 to
// 10 and Open holds 10, so x tells how far the door has got. Opening states no length and takes 1
// s from its last key. The transition from Any can start in whichever state is current.
const char* kDoor = R"({
  "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Slam", "type": "Trigger"},
                 {"name": "Speed", "type": "Float", "default": 1}, {"name": "Mode", "type": "Int"}],
  "clips": {
    "Closed": {"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]},
    "Opening": {"curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]},
    "Open": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]}
  },
  "layers": [{"name": "Base Layer", "default": "Closed",
    "states": [{"name": "Closed", "clip": "Closed"}, {"name": "Opening", "clip": "Opening"},
               {"name": "Open", "clip": "Open", "loop": true}],
    "transitions": [
      {"from": "Closed", "to": "Opening", "duration": 0, "conditions": [{"parameter": "Open", "mode": "If"}]},
      {"from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1, "duration": 0.2},
      {"from": "Any", "to": "Closed", "duration": 0, "conditions": [{"parameter": "Slam", "mode": "If"}]},
      {"from": "Open", "to": "Closed", "duration": 0,
       "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 2}, {"parameter": "Speed", "mode": "Greater", "threshold": 5}]}
    ]}]
})";

class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() {
        door = SceneObject::Create("Door");
        animator = door->AddComponent<Animator>();
        animator->controller = AnimatorController::FromText(kDoor, "door.ctrl.json");
    }
    void Step(int n) { Frames(n, 0.1f); }
    // During a blend this is still the state being left; the one being entered comes from
    // GetNextAnimatorStateInfo.
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    float X() const { return door->transform()->localPosition().x; }
    SceneObject* door;
    Animator* animator;
};

TEST_F(AnimatorTest, TransitionsFollowConditionsExitTimesAndTriggers) {
    ASSERT_TRUE(animator->controller);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Step(3);
    EXPECT_EQ(State(), "Closed");
    animator->SetBool("Open", true);
    Step(1);
    EXPECT_EQ(State(), "Opening");
    Step(5);
    // The frame that entered Opening already played 0.1 s of it, so five more steps make 0.6 s and
    // x = 6.
    EXPECT_NEAR(X(), 6, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    Step(5);  // reaches its exit time at 1.0, then blends into Open over 0.2 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Open");
    // The blend lasts 0.2 s, two steps. Opening ends at 10 and Open holds 10, so x does not move
    // meanwhile.
    Step(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Open");
    EXPECT_NEAR(X(), 10, 1e-3f);

    animator->SetTrigger("Slam");
    Step(1);
    EXPECT_EQ(State(), "Closed");
    // A trigger can be read like a bool, but unlike one it is cleared when a transition uses it.
    EXPECT_FALSE(animator->GetBool("Slam"));  // consumed by the transition
    // Open is still true, so Closed -> Opening fires again next frame.
    Step(1);
    EXPECT_EQ(State(), "Opening");
}

// Mode alone is not enough, since Speed still has its default of 1 and must exceed 5. At 6 both
// conditions hold. The Open parameter stays false here, otherwise Closed would lead on to Opening.
TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    animator->Play("Open", 0, 0);
    animator->SetInteger("Mode", 2);
    Step(2);
    EXPECT_EQ(State(), "Open");
    animator->SetFloat("Speed", 6);
    Step(1);
    EXPECT_EQ(State(), "Closed");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Play("Opening", 0, 0.5f);
    // Play shows in the state info before any frame has run.
    EXPECT_EQ(State(), "Opening");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Advancing by 0 writes the pose without moving time: halfway through Opening x is 5.
    animator->Advance(0);
    EXPECT_NEAR(X(), 5, 1e-3f);
    // A state also answers to its layer's name, a dot and its own name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Opening"));
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
    animator->SetBool("Missing", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"Missing\" does not exist"));
}

// Each mistake is logged with the file name and a JSON path whose indices count from 0, and
// loading goes on, so a single pass reports them all. The controller is still returned; only text
// that cannot be parsed gives null.
TEST_F(AnimatorTest, ControllerErrorsNameTheFileAndPath) {
    auto c = AnimatorController::FromText(R"({"parameters": [{"name": "A", "type": "Colour"}],
      "layers": [{"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T"},
                 {"to": "S", "conditions": [{"parameter": "B", "mode": "If"}]}]}]})", "bad.ctrl.json");
    ASSERT_TRUE(c);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.ctrl.json: /parameters/0/type: unknown parameter type"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.ctrl.json: /layers/0/transitions/0: unknown state \"T\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/layers/0/transitions/1/conditions/0: unknown parameter \"B\""));
    EXPECT_FALSE(AnimatorController::FromText("[1", "x"));
}

}  // namespace
}  // namespace eng
