/*
 * Checks the setups that play animator states and send messages in the phases of a step. The
 * animator tests fill one record, hand it to the setup with Use, run phases and then read the
 * state, time and speed of the animator. The message tests point a setup at an object with a
 * StateMessageProbe, which adds a line to a shared list for each call, so both the order and the
 * arguments can be compared. Missing names and targets are covered by counting log lines.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/state/actions/SSAnimator.h"
#include "lessons/setups/state/actions/SSSendFloatMessage.h"
#include "lessons/setups/state/actions/SSSendMessage.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {

// Notes the messages it receives.
class StateMessageProbe : public eng::Behaviour {
    TOMO_COMPONENT(StateMessageProbe)
    static inline std::vector<std::string> heard;
    void Ping() { heard.push_back("Ping"); }
    void Say(const std::string& s) { heard.push_back("Say " + s); }
    // The number is multiplied by ten and cut to an integer, which keeps one decimal without float
    // formatting: 1.5 gives "Num 15" and -2 gives "Num -20".
    void Num(float v) { heard.push_back("Num " + std::to_string(static_cast<int>(v * 10))); }
};

// The methods are registered by name because the setups name their messages as text.
TOMO_REGISTER(StateMessageProbe, eng::Behaviour, methods(Ping, Say, Num))

namespace {

// Two layers: "Spin" and "Idle" on the base layer, "Glow" and "Idle" on the second.
const char* kPlanet = R"({
  "clips": {"Spin": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 20]]}]},
            "Still": {"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 0]]}]}},
  "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle", "clip": "Still"}, {"name": "Spin", "clip": "Spin"}]},
             {"name": "Second", "default": "Idle", "states": [{"name": "Idle", "clip": "Still"}, {"name": "Glow", "clip": "Still"}]}]
})";

class AnimatorSetupTest : public StateSetupTest {
protected:
    AnimatorSetupTest() {
        animator = Make("Jupiter")->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kPlanet, "planet.ctrl.json");
        // The holder is inactive here, so the animator tests also show that the phases work on an
        // inactive holder.
        setup = Setup<SSAnimator>(false);
        record.target = eng::Ref(animator);
    }
    // The list gets a copy of the record, so changes made to the record afterwards reach the setup
    // only through another call.
    void Use() { setup->animators = {record}; }
    std::string State(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    float Time(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    eng::Animator* animator;
    SSAnimator* setup;
    AnimatorSetup record;
};

TEST_F(AnimatorSetupTest, Table) {
    struct Case {
        const char* phases;
        const char* enter;
        const char* exit;
        const char* refresh;
        const char* interrupt;
        bool stop;
        const char* state;
        float speed;
    };
    // Entry sets the speed to 2. An exit state is played at that speed, but without one
    // stopAnimationsOnExit brings the speed to 0, and with that flag off the animator runs on.
    // Refresh and interrupt play a state only where one is named. In the last row nothing is
    // played, yet the exit still stops the animator.
    const Case cases[] = {
        {"enter", "Spin", "", "", "", true, "Spin", 2},
        {"enter exit", "Spin", "Idle", "", "", true, "Idle", 2},
        {"enter exit", "Spin", "", "", "", true, "Spin", 0},       // stopped at the start of the enter state
        {"enter exit", "Spin", "", "", "", false, "Spin", 2},      // left running
        {"enter refresh", "Idle", "", "Spin", "", true, "Spin", 2},
        {"enter refresh", "Spin", "", "", "", true, "Spin", 2},    // no refresh state: nothing
        {"enter interrupt", "Idle", "", "", "Spin", true, "Spin", 2},
        {"enter interrupt", "Spin", "", "", "", true, "Spin", 2},
        {"enter exit exit", "Spin", "Idle", "", "", true, "Idle", 2},
        {"exit", "", "", "", "", true, "Idle", 0},                 // nothing named: nothing played
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phases) + " enter=" + c.enter + " exit=" + c.exit);
        // All rows use the same animator, so its state and speed are put back before each one.
        animator->Play("Idle", 0, 0);
        animator->speed = 1;
        record.enter = c.enter, record.exit = c.exit, record.refresh = c.refresh, record.interrupt = c.interrupt;
        record.stopAnimationsOnExit = c.stop;
        record.speed = 2;
        Use();
        Run(*setup, c.phases);
        // The animator is evaluated with no time passing, so the result of the last phase is read
        // before the clip moves on.
        animator->Advance(0);
        EXPECT_EQ(State(0), c.state);
        EXPECT_EQ(animator->speed, c.speed);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(AnimatorSetupTest, SpeedZeroStandsAtTheRewindTimeOfTheEnterState) {
    record.enter = "Spin";
    record.speed = 0;
    record.timeToRewind = 0.25f;
    Use();
    setup->EnterStep();
    // One second passes in all. At speed 1 that would move the 2-second clip by half its length,
    // so a time still at 0.25 shows that it stands.
    Frames(10, 0.1f);
    EXPECT_EQ(State(0), "Spin");
    EXPECT_NEAR(Time(0), 0.25f, 1e-4f);
    // A quarter of the 2-second clip is 0.5 s, and x runs from 0 to 20 over it, so x is 5.
    EXPECT_NEAR(animator->gameObject()->transform()->localPosition().x, 5, 1e-3f);
}

TEST_F(AnimatorSetupTest, StoppingOnExitPutsEveryLayerAtTheStartOfTheRefreshStateWhereNamed) {
    record.enter = "Spin";
    record.refresh = "Glow";
    Use();
    setup->EnterStep();
    Frames(5, 0.1f);
    // No exit state is named, so this exit takes the stopping path, which rewinds the layers as
    // well as setting the speed to 0.
    setup->ExitStep();
    Frames(3, 0.1f);
    EXPECT_EQ(animator->speed, 0);
    EXPECT_EQ(State(0), "Spin");  // the base layer has no "Glow"
    // The base layer had played for half a second, so a time of 0 comes from the rewind.
    EXPECT_NEAR(Time(0), 0, 1e-4f);
    EXPECT_EQ(State(1), "Glow");
    EXPECT_NEAR(Time(1), 0, 1e-4f);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(AnimatorSetupTest, ARecordWithoutAnAnimatorIsReportedOnce) {
    record.target = {};
    record.enter = "Spin";
    Use();
    // The empty target is met in all three phases but warned of once.
    Run(*setup, "enter exit enter");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

class MessageSetup : public StateSetupTest {
protected:
    MessageSetup() {
        // The list is static and outlives a test, so lines from an earlier one have to go first.
        StateMessageProbe::heard.clear();
        target = Make("Logger");
        target->AddComponent<StateMessageProbe>();
    }
    eng::SceneObject* target;
};

TEST_F(MessageSetup, TextMessagesInEveryPhase) {
    auto* s = Setup<SSSendMessage>(false);
    s->messageTarget = eng::Ref(target);
    s->sendOnEnter = "Say", s->onEnterParamenter = "in";
    s->sendOnExit = "Ping";  // no parameter: no argument
    s->sendOnRefresh = "Say", s->onRefreshParameter = "again";
    s->sendOnInterrupt = "Missing", s->onInterruptParamenter = "x";  // no receiver: no error
    // Exit runs twice and "Ping" is heard twice: the setup sends on each call and does not
    // remember having left. The interrupt reaches no method and adds nothing.
    Run(*s, "enter refresh interrupt exit exit");
    EXPECT_EQ(StateMessageProbe::heard, (std::vector<std::string>{"Say in", "Say again", "Ping", "Ping"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(MessageSetup, NumberMessagesAlwaysCarryTheirNumber) {
    auto* s = Setup<SSSendFloatMessage>();
    s->messageTarget = eng::Ref(target);
    s->sendOnEnter = "Num";  // parameter 0 still goes
    s->sendOnExit = "Num", s->onExitParamenter = 1.5f;
    s->sendOnInterrupt = "Num", s->onInterruptParamenter = -2;
    // No message is named for refresh, so four phases give three lines.
    Run(*s, "enter refresh interrupt exit");
    EXPECT_EQ(StateMessageProbe::heard, (std::vector<std::string>{"Num 0", "Num -20", "Num 15"}));
}

TEST_F(MessageSetup, NothingGoesWithoutATargetOrAName) {
    auto* s = Setup<SSSendMessage>();
    s->sendOnEnter = "Ping";
    // Entry has a name but no target. The exit below has the target but no name, so neither half
    // is enough alone.
    s->EnterStep();
    s->messageTarget = eng::Ref(target);
    s->ExitStep();
    EXPECT_TRUE(StateMessageProbe::heard.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace tomo::test
