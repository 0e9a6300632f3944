/*
 * Checks the pump accumulator, its heat needle and the stopwatch by running frames of fixed length
 * and reading the fields and messages that result. HandleHolder sends "Holding" while the handle
 * is held, which raises the speed; the speed feeds the amount, the amount gives the level, and
 * LevelLog records level changes in the order they arrive. Once the holding stops, the speed falls
 * back over snapBackTime.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "kits/science/lab/Accumulator.h"
#include "kits/science/lab/Stopwatch.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Writes the accumulator's level messages.
class LevelLog : public eng::Behaviour {
    TOMO_COMPONENT(LevelLog)
    std::vector<std::string> seen;
    void LevelChange(int level) { seen.push_back("LevelChange " + std::to_string(level)); }
    void Next() { seen.push_back("Next"); }
    void Previous() { seen.push_back("Previous"); }
};

// Holds the pump handle in its update while `held`, as the pointer sender does.
class HandleHolder : public eng::Behaviour {
    TOMO_COMPONENT(HandleHolder)
    bool held = false;

protected:
    void Update() override {
        if (held) gameObject()->SendMessage("Holding", {}, false);
    }
};

TOMO_REGISTER(LevelLog, eng::Behaviour, methods(LevelChange, Next, Previous))
TOMO_REGISTER(HandleHolder, eng::Behaviour)

namespace {

// A quarter second is exact in binary, so frame times add up without rounding: eight frames are
// exactly 2 s.
constexpr float kDt = 0.25f;

class AccumulatorTest : public eng::test::EngineTest {
protected:
    AccumulatorTest() {
        obj = eng::SceneObject::Create("Pump");
        acc = obj->AddComponent<Accumulator>();
        levels = obj->AddComponent<LevelLog>();
        trigger = obj->AddComponent<AccumulatorTrigger>();
        trigger->ac = acc;
        holder = obj->AddComponent<HandleHolder>();
    }
    // One frame of kDt in which the handle is held.
    void Hold(int frames) {
        holder->held = true;
        Frames(frames, kDt);
        holder->held = false;
    }
    eng::SceneObject* obj = nullptr;
    Accumulator* acc = nullptr;
    LevelLog* levels = nullptr;
    AccumulatorTrigger* trigger = nullptr;
    HandleHolder* holder = nullptr;
};

TEST_F(AccumulatorTest, LevelsTruncateTowardZero) {
    struct Case {
        float amount;
        int level;
    } cases[] = {{-9.9f, 0}, {-10, -1}, {9.99f, 0}, {10, 1}, {0, 0}};
    // A level spans 10 units. Rounding down would put -9.9 at level -1; truncation keeps it at 0
    // until -10 is reached.
    for (const Case& c : cases) EXPECT_EQ(acc->LevelOf(c.amount), c.level) << c.amount;
    acc->amount = -10;
    Frames(1, kDt);
    EXPECT_EQ(levels->seen, (std::vector<std::string>{"LevelChange -1", "Previous"}));
}

TEST_F(AccumulatorTest, HoldingRaisesSpeedAndAmountStopsAtCap) {
    Hold(8);  // 2 s
    EXPECT_NEAR(acc->speed, 2, 1e-4);
    EXPECT_TRUE(levels->seen.empty());
    // Over 100 s the speed of 2 drops by just 0.02 per second, so ten more seconds carry the
    // amount well past 10 if the cap fails. The level is reported once, not again while the amount
    // rests at the cap.
    acc->snapBackTime = 100;  // let it coast: the amount keeps integrating the speed
    Frames(40, kDt);
    EXPECT_FLOAT_EQ(acc->amount, 10);
    EXPECT_EQ(levels->seen, (std::vector<std::string>{"LevelChange 1", "Next"}));
}

TEST_F(AccumulatorTest, FallBackWithoutSnapTimeStopsInTheReleaseFrame) {
    Hold(4);
    Frames(1, kDt);
    EXPECT_EQ(acc->speed, 0);
    EXPECT_FALSE(acc->fallingBack());
}

TEST_F(AccumulatorTest, FallBackIsLinearOverSnapTime) {
    acc->snapBackTime = 1;
    Hold(8);
    Frames(1, kDt);  // starts the fall-back: -2 per second
    EXPECT_NEAR(acc->speed, 1.5f, 1e-4);
    // 0.5 is lost per frame: 1.5, 1.0, 0.5, 0. The fall-back ends in the frame that reaches 0.
    Frames(3, kDt);
    EXPECT_NEAR(acc->speed, 0, 1e-4);
    EXPECT_FALSE(acc->fallingBack());
}

TEST_F(AccumulatorTest, HoldingLaterInTheFrameStillCounts) {
    // The fall-back is decided after the frame's updates, so a push from a component that
    // updates after the accumulator is not lost.
    acc->speed = 3;
    // snapBackTime is left at its default, with which a released handle loses its speed within one
    // frame. A push that was missed would thus give 0 here, not more than 3.
    Hold(1);
    EXPECT_GT(acc->speed, 3);
}

TEST_F(AccumulatorTest, ResetRestoresWithoutMessages) {
    acc->amount = 25;
    // Raised above the default cap, which would cut 25 down to 10.
    acc->maxAmount = 30;
    Frames(1, kDt);
    levels->seen.clear();
    acc->startLevel = 1;
    // 12 belongs to level 1, matching startLevel, so the frame after Reset finds no change to
    // report.
    acc->startAmount = 12;
    acc->Reset();
    EXPECT_EQ(acc->currentLevel, 1);
    Frames(1, kDt);
    EXPECT_TRUE(levels->seen.empty());
}

TEST_F(AccumulatorTest, HeatWithZeroLimitDoesNotDivide) {
    eng::SceneObject* needle = eng::SceneObject::Create("Needle");
    auto* heat = obj->AddComponent<AccumulatorHeat>();
    heat->acc = acc;
    heat->rotationTarget = needle->transform();
    // Dividing the speed of 4 by this limit would give infinity; the needle must still reach a
    // finite angle.
    heat->maxSpeed = 0;
    acc->speed = 4;
    acc->snapBackTime = 100;
    Frames(2, kDt);
    EXPECT_NEAR(needle->transform()->eulerAngles().z, 120, 1e-2);
}

TEST_F(AccumulatorTest, HeatWithoutAccumulatorRemovesItself) {
    // Its acc field stays unset, and the Accumulator on the same object is not taken in its place.
    auto* heat = obj->AddComponent<AccumulatorHeat>();
    eng::Ref<AccumulatorHeat> ref(heat);
    Frames(1);
    EXPECT_TRUE(log.Contains("No Accumulator found!"));
    EXPECT_FALSE(ref);
}

TEST(Stopwatch, ClockShowsSecondsAndHundredths) {
    struct Case {
        float time;
        const char* text;
    } cases[] = {{0, "00:00"}, {5.678f, "05:67"}, {65.1f, "05:10"}, {59.9999f, "00:00"}, {9.005f, "09:00"}};
    // Minutes are dropped, so 65.1 s shows 05:10. Hundredths are cut, 5.678 giving 67, but a value
    // a hair below a full second is carried up first: 59.9999 shows 00:00, not 59:99.
    for (const Case& c : cases) EXPECT_EQ(UICronometro::ClockText(c.time), c.text) << c.time;
}

class StopwatchTest : public eng::test::EngineTest {};

TEST_F(StopwatchTest, PauseTwiceKeepsFirstSpeedsAndPlayGivesOne) {
    eng::SceneObject* o = eng::SceneObject::Create("Stopwatch");
    auto* watch = o->AddComponent<UICronometro>();
    auto* control = o->AddComponent<AutoControleCronometro>();
    eng::SceneObject* stirrer = eng::SceneObject::Create("Stirrer");
    auto* a = stirrer->AddComponent<eng::Animator>();
    auto* b = eng::SceneObject::Create("Other")->AddComponent<eng::Animator>();
    a->speed = 2;
    b->speed = 0;  // never paused, stopped
    control->animators = {eng::Ref(a), eng::Ref(b)};
    Frames(1);
    EXPECT_TRUE(watch->playing());  // enabled: shows playing
    watch->ClickOnMyButton();       // pause
    EXPECT_EQ(a->speed, 0);
    // Both animators already stand at 0 here. Storing speeds again would lose the 2, and playing
    // would then give the first animator 1, as it does the second, whose stored speed is 0.
    control->DoPause();
    control->DoPlay();
    EXPECT_EQ(a->speed, 2);
    EXPECT_EQ(b->speed, 1);
}

}  // namespace
}  // namespace tomo::test
