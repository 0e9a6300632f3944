/*
 * Checks how a level number picks a timeline part. A jumper holds a list of level ranges that name
 * parts; a level outside the current range moves it to another entry, whose part it then plays
 * through the control. The fixture builds a two-part model, and Jumper puts a jumper on it or on a
 * given object. A frame has to run once the states are filled in, since that is when the start
 * state plays. The last test builds the same arrangement from a template.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "objects/animation/AnimationJumper.h"
#include "tests/objects/animation/TimelineFixture.h"

namespace tomo::test {
namespace {

class TimelineJumper : public TimelineTest {
protected:
    // Low becomes state 0 and High state 1; tests that need a fresh model per case replace
    // control.
    TimelineJumper() { control = Timeline("Model", {{"Low", 1}, {"High", 1}}); }
    // Levels 0 to 5 play "Low", 6 to 10 "High"; above goes to state 1, below to state 0.
    AnimationJumper* Jumper(int startState, eng::SceneObject* on = nullptr) {
        auto* jumper = (on ? on : control->gameObject())->AddComponent<AnimationJumper>();
        jumper->states = {State(0, 5, "Low"), State(6, 10, "High")};
        jumper->startState = startState;
        return jumper;
    }
    static AnimationJumper::StateHolder State(int min, int max, const char* part) {
        AnimationJumper::StateHolder s;
        s.minLevel = min;
        s.maxLevel = max;
        // Next and previous are fixed list indexes, not offsets, so above the range of state 1 the
        // jumper lands on state 1 again.
        s.nextAnimation = 1;
        s.previousAnimation = 0;
        s.animationName = part;
        return s;
    }
    AnimatorControl* control;
};

TEST_F(TimelineJumper, ALevelOutsideTheStateRangeMovesAndPlays) {
    struct Case {
        int state;
        int level;
        int expected;
        bool plays;
    };
    // From state 0, level 7 is above 5 and leads to index 1; from state 1, level 3 is below 6 and
    // leads to index 0. Levels 8 and 5 lie inside the inclusive ranges and leave the pause alone.
    // Level 11 leads from state 1 back to itself, yet still plays.
    const Case cases[] = {{0, 7, 1, true}, {1, 3, 0, true}, {1, 8, 1, false}, {0, 5, 0, false}, {1, 11, 1, true}};
    for (const Case& c : cases) {
        control = Timeline("Model", {{"Low", 1}, {"High", 1}});
        auto* jumper = Jumper(c.state);
        Frames(1);
        // The start state already plays after the first frame, so without this pause IsPlaying
        // would not tell whether the level started anything.
        control->Pause();
        // Sent as the accumulator sends it, to the jumper's object.
        control->gameObject()->SendMessage("LevelChange", eng::Value(c.level), false);
        EXPECT_EQ(jumper->currentState, c.expected) << c.state << " " << c.level;
        EXPECT_EQ(control->IsPlaying(), c.plays) << c.state << " " << c.level;
        EXPECT_EQ(control->GetAnimationPlaying(), c.expected ? "High" : "Low") << c.state << " " << c.level;
        eng::DestroyImmediate(control->gameObject());
    }
}

TEST_F(TimelineJumper, StartPlaysTheStartStateThroughTheControlAbove) {
    // The child has no control of its own, so the jumper must find the one on its parent.
    auto* child = eng::SceneObject::Create("Meter", control->gameObject());
    auto* jumper = Jumper(1, child);
    Frames(1);
    EXPECT_EQ(jumper->animatorControl.get(), control);
    EXPECT_EQ(control->GetAnimationPlaying(), "High");
    EXPECT_TRUE(control->IsPlaying());
}

TEST_F(TimelineJumper, AStartStateOutsideTheListPlaysNothing) {
    for (int start : {2, -1}) {
        control = Timeline("Model", {{"Low", 1}, {"High", 1}});
        auto* jumper = Jumper(start);
        Frames(1);
        EXPECT_EQ(control->GetAnimationPlaying(), "") << start;
        EXPECT_FALSE(control->IsPlaying());
        // With the current state outside the list there is no range to compare with, so even level
        // 100 plays nothing.
        jumper->LevelChange(100);
        EXPECT_EQ(control->GetAnimationPlaying(), "") << start;
        jumper->Play();  // clamps into the list
        // Start 2 clamps to index 1, High, and -1 to index 0, Low.
        EXPECT_EQ(jumper->currentState, start < 0 ? 0 : 1);
        EXPECT_EQ(control->GetAnimationPlaying(), start < 0 ? "Low" : "High");
        eng::DestroyImmediate(control->gameObject());
    }
}

TEST_F(TimelineJumper, ResetReturnsToTheStartStateWithoutPlaying) {
    auto* jumper = Jumper(0);
    Frames(1);
    jumper->LevelChange(7);
    control->Pause();
    jumper->Reset();
    EXPECT_EQ(jumper->currentState, 0);
    // Reset changes the index alone: the control keeps the part that level 7 chose and stays
    // paused.
    EXPECT_EQ(control->GetAnimationPlaying(), "High");
    EXPECT_FALSE(control->IsPlaying());
}

TEST_F(TimelineJumper, WithoutStatesItWarnsAndRemovesItself) {
    auto* jumper = control->gameObject()->AddComponent<AnimationJumper>();
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No State registered!"));
    // The component is asked for again because the jumper pointer must not be followed after the
    // removal.
    EXPECT_EQ(control->GetComponent<AnimationJumper>(), nullptr);
    (void)jumper;
}

TEST_F(TimelineJumper, ATemplateSetsUpTheTimelineAndTheJumper) {
    auto resources = data.path() / "resources";
    eng::Files::WriteText(resources / "Anims/Low.anim.json", R"({"length": 1})");
    eng::Files::WriteText(resources / "Anims/High.anim.json", R"({"length": 2, "frameRate": 30})");
    eng::Files::WriteText(resources / "Gauge.tpl.json", R"({"name": "Gauge", "components": [
        {"type": "AnimatorControl", "defaultAnimationSpeed": 2},
        {"type": "Animation", "clips": ["Anims/Low", "Anims/High"]},
        {"type": "AnimationJumper", "startState": 1, "states": [
            {"minLevel": 0, "maxLevel": 5, "nextAnimation": 1, "previousAnimation": 0, "animationName": "Low"},
            {"minLevel": 6, "maxLevel": 10, "nextAnimation": 1, "previousAnimation": 0, "animationName": "High"}]}]})");
    eng::Resources::SetRoot(resources);
    auto tpl = eng::Resources::LoadTemplate("Gauge");
    ASSERT_TRUE(tpl);
    auto* gauge = eng::Instantiate(*tpl, nullptr);
    ASSERT_TRUE(gauge);
    auto* t = gauge->GetComponent<AnimatorControl>();
    Frames(1);
    // High gives 2 s at 30 frames, which is 60, so Low, whose file states no rate, gives the other
    // 60 for its one second.
    EXPECT_EQ(t->GetTotalAnimationFrames(), 120);
    EXPECT_EQ(t->GetAnimationPlaying(), "High");
    EXPECT_FLOAT_EQ(gauge->GetComponent<eng::Animation>()->GetState("High")->speed, 2);
    // Level 2 is below High's minimum of 6, so the jumper takes the previous index, 0.
    gauge->SendMessage("LevelChange", eng::Value(2), false);
    EXPECT_EQ(t->GetAnimationPlaying(), "Low");
    EXPECT_EQ(AnimationJumper::StateHolder().animationName, "Take 001");
}

}  // namespace
}  // namespace tomo::test
