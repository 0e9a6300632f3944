// Clip events of the animator's states: once per crossing, every loop, not before the time a
// state started at, only the current state during a transition, a missing receiver logged.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Records each event's parameter.
class AnimatorEventProbe : public Behaviour {
    TOMO_COMPONENT(AnimatorEventProbe)
    std::vector<std::string> marks;
    void Mark(std::string what) { marks.push_back(what); }
};
TOMO_REGISTER(AnimatorEventProbe, Behaviour, methods(Mark))

namespace {

using Lines = std::vector<std::string>;

// Spin loops over 1 s with events at its start, quarter, half and end; Once plays 1 s once with
// events at its start and end; Silent calls a method nobody has.
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "clips": {
    "Spin": {"length": 1, "events": [{"time": 0, "function": "Mark", "parameter": "spin 0"},
                                     {"time": 0.25, "function": "Mark", "parameter": "spin 0.25"},
                                     {"time": 0.5, "function": "Mark", "parameter": "spin 0.5"},
                                     {"time": 1, "function": "Mark", "parameter": "spin 1"}]},
    "Once": {"length": 1, "events": [{"time": 0, "function": "Mark", "parameter": "once 0"},
                                     {"time": 1, "function": "Mark", "parameter": "once 1"}]},
    "Silent": {"length": 1, "events": [{"time": 0.5, "function": "Nobody"}]}
  },
  "layers": [{"name": "Base Layer", "default": "Spin",
    "states": [{"name": "Spin", "clip": "Spin", "loop": true}, {"name": "Once", "clip": "Once"},
               {"name": "Silent", "clip": "Silent"}],
    "transitions": [{"from": "Spin", "to": "Once", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}]}]
})";

class AnimatorEventsTest : public test::EngineTest {
protected:
    AnimatorEventsTest() {
        Engine::Get().time().maximumDeltaTime = 10;  // long steps stay whole
        SceneObject* o = SceneObject::Create("Wheel");
        animator = o->AddComponent<Animator>();
        animator->controller = AnimatorController::FromText(kController, "wheel.ctrl.json");
        probe = o->AddComponent<AnimatorEventProbe>();
    }
    // The events of the next frame of `dt` seconds.
    Lines Step(float dt = 0.25f) {
        probe->marks.clear();
        Frames(1, dt);
        return probe->marks;
    }
    Animator* animator = nullptr;
    AnimatorEventProbe* probe = nullptr;
};

TEST_F(AnimatorEventsTest, ALoopingStateFiresEachEventOncePerCrossingEveryLoop) {
    ASSERT_EQ(log.Count(LogLevel::Error), 0);
    const Lines frames[] = {{"spin 0", "spin 0.25"}, {"spin 0.5"}, {}, {"spin 1", "spin 0"},
                            {"spin 0.25"},           {"spin 0.5"}, {}, {"spin 1", "spin 0"}};
    for (size_t i = 0; i < std::size(frames); ++i) EXPECT_EQ(Step(), frames[i]) << "frame " << i;
    // A long step fires every occurrence it passes, in order: 2.0 -> 3.3.
    EXPECT_EQ(Step(1.3f), (Lines{"spin 0.25", "spin 0.5", "spin 1", "spin 0", "spin 0.25"}));
}

TEST_F(AnimatorEventsTest, AStateThatDoesNotLoopFiresItsEventsOnce) {
    animator->Play("Once");
    EXPECT_EQ(Step(0.5f), (Lines{"once 0"}));
    EXPECT_EQ(Step(0.5f), (Lines{"once 1"}));
    EXPECT_TRUE(Step(0.5f).empty());
    EXPECT_TRUE(Step(2).empty());
    animator->Play("Once", 0, 0);  // a replay starts it again
    EXPECT_EQ(Step(2), (Lines{"once 0", "once 1"}));
}

TEST_F(AnimatorEventsTest, AStateStartedHalfwayFiresNoEarlierEvent) {
    animator->Play("Spin", 0, 0.5f);
    animator->Advance(0);  // applying the Play at once does not use up its start
    EXPECT_EQ(Step(), (Lines{"spin 0.5"}));
    EXPECT_EQ(Step(), (Lines{"spin 1", "spin 0"}));
    EXPECT_EQ(Step(), (Lines{"spin 0.25"}));
}

TEST_F(AnimatorEventsTest, DuringATransitionOnlyTheStateBeingLeftFires) {
    Step();  // Spin at 0.25
    animator->SetTrigger("Go");
    // Over 0.5 s Spin keeps firing and Once, blending in, does not (its start included).
    EXPECT_EQ(Step(), (Lines{"spin 0.5"}));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(Step().empty());
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Once");
    // Now current at 0.5: it fires from there.
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(Step(), (Lines{"once 1"}));
}

TEST_F(AnimatorEventsTest, AnEventWithoutAReceiverIsLogged) {
    animator->Play("Silent");
    Step(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nobody has no receiver!"));
}

}  // namespace
}  // namespace eng
