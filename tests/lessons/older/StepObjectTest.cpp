/*
 * Drives a step object through opening and closing and checks which commands and hooks run, in
 * what order and on which frame. The base fixture builds one step whose four commands each send a
 * line to a receiver, tagged with the state they belong to. Calls() drains the hook notes and the
 * heard lines, so each check sees what came since the last one. The derived fixtures add a
 * component to the same step, a bottom menu or a camera fade, and let Open and Close drive it. The
 * expected frame counts fit sixty frames to a second.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/scene3d/cameras/Camera.h"
#include "lessons/older/SOBottomMenu.h"
#include "lessons/older/SOCameraColor.h"
#include "tests/lessons/older/OlderFixture.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Notes the hook calls it gets.
class OlderHookProbe : public SOBase {
    TOMO_COMPONENT(OlderHookProbe)
    static inline std::vector<std::string> calls;
    void OnStart() override { calls.push_back("hook start"); }
    void OnEnd() override { calls.push_back("hook end"); }
};

TOMO_REGISTER(OlderHookProbe, SOBase)

namespace {

class StepObjectTest : public OlderTest {
protected:
    // The last argument of each command is the state it runs in. The spellings differ in case on
    // purpose: "END" has to answer to the state "End", and "idle" to Execute("IDLE").
    StepObjectTest() {
        OlderHookProbe::calls.clear();
        receiver = Make("Receiver");
        receiver->AddComponent<OlderProbe>();
        step = Step("moons", {Cmd(Op::SendMessageSTR, receiver, "Say", "start", "Start"),
                              Cmd(Op::SendMessageSTR, receiver, "Say", "idle", "idle"),
                              Cmd(Op::SendMessageSTR, receiver, "Say", "end", "END"),
                              Cmd(Op::SendMessageSTR, receiver, "Say", "sleep", "Sleep")});
        step->gameObject()->AddComponent<OlderHookProbe>();
    }
    // The hook calls and messages heard so far, in one list.
    std::vector<std::string> Calls() {
        // Hook calls are put before the heard lines whatever their real order was, so a list such
        // as "hook start", "Say start" does not prove that the hook ran first.
        std::vector<std::string> out = OlderHookProbe::calls;
        for (auto& h : Heard()) out.push_back(h);
        OlderHookProbe::calls.clear();
        return out;
    }
    eng::SceneObject* receiver;
    StepObjectBehavior* step;
};

using Lines = std::vector<std::string>;

// The state is already "idle" right after Open, while the idle commands wait three seconds: 3 x 60
// = 180 frames. Nothing may be heard at frame 179, and two frames more pass the mark.
TEST_F(StepObjectTest, OpenRunsStartThenIdleThreeSecondsLater) {
    step->Open();
    EXPECT_EQ(Calls(), (Lines{"hook start", "Say start"}));
    EXPECT_EQ(step->currentState, "idle");
    Frames(179);
    EXPECT_EQ(Calls(), Lines{});
    Frames(2);
    EXPECT_EQ(Calls(), Lines{"Say idle"});
    step->Close();
    EXPECT_EQ(Calls(), (Lines{"hook end", "Say end"}));
    EXPECT_EQ(step->currentState, "Sleep");
}

// Closing does not cancel the delayed run: it fires in "Sleep" and runs that state's commands.
TEST_F(StepObjectTest, CloseWithinThreeSeconds) {
    step->Open();
    Frames(60);
    step->Close();
    // Drops the lines of the open and the close, so that the next check sees just the delayed run.
    Calls();
    // 60 + 125 = 185 frames since Open, past the 180 at which the delayed run is due.
    Frames(125);
    EXPECT_EQ(Calls(), Lines{"Say sleep"});
    EXPECT_EQ(step->currentState, "Sleep");
}

// OpenState and CloseState run the same commands as Open and Close but give no "hook start" or
// "hook end", although the hook component sits on the step.
TEST_F(StepObjectTest, StateOperationsLeaveTheHooksOut) {
    step->OpenState();
    step->CloseState();
    EXPECT_EQ(Calls(), (Lines{"Say start", "Say end"}));
    step->OpenDelayed(1);
    // One second is 60 frames; the 61st leaves room for the delayed idle run to fire.
    Frames(61);
    EXPECT_EQ(Calls(), (Lines{"Say start", "Say idle"}));
    // The state changes to "End" at once, but its commands wait half a second, 30 frames. Setting
    // the state by hand in between shows that the delayed run looks the state up when it fires and
    // does not remember "End".
    step->DelayedExecute(0.5f, "End");
    EXPECT_EQ(step->currentState, "End");
    step->currentState = "Sleep";
    Frames(31);
    EXPECT_EQ(Calls(), Lines{"Say sleep"});  // the state current when it fires
    step->Execute("IDLE");
    EXPECT_EQ(Calls(), Lines{"Say idle"});
}

// A command that closes its own step mid-run leaves the rest of the run as it was.
TEST_F(StepObjectTest, ReceiverMayCloseTheStep) {
    // Placed at index 1, right after the "Say start" command, so the close happens while the run
    // of "Start" is still going through the list.
    step->Behaviours.insert(step->Behaviours.begin() + 1,
                            Cmd(Op::SendMessageSTR, step->gameObject(), "CloseState", "", "Start"));
    step->OpenState();
    EXPECT_EQ(Calls(), (Lines{"Say start", "Say end"}));
    // The nested CloseState has run its commands, yet the outer OpenState finishes last and leaves
    // its own state, "idle", standing.
    EXPECT_EQ(step->currentState, "idle");
}

// Scene data whose commands open their own step and each other's again ends, with a warning,
// however many such commands there are.
TEST_F(StepObjectTest, CommandsThatReopenStepsEnd) {
    // Both steps get the same 100 commands, 50 for each step. Without a refusal every run would
    // start a hundred more, so the test would not end.
    auto* other = Step("other", {});
    std::vector<ObjectBehaviourAtribute> reopen;
    for (int i = 0; i < 50; ++i) {
        reopen.push_back(Cmd(Op::SendMessageSTR, step->gameObject(), "OpenState", "", "Start"));
        reopen.push_back(Cmd(Op::SendMessageSTR, other->gameObject(), "OpenState", "", "Start"));
    }
    step->Behaviours = reopen;
    other->Behaviours = reopen;
    step->Open();
    EXPECT_TRUE(log.Contains("commands that run steps again; run refused"));
    // The log and the heard lines are emptied before the next run, so what is found afterwards can
    // come just from that run.
    log.Clear();
    // A later run starts afresh.
    step->Behaviours = {Cmd(Op::SendMessageSTR, receiver, "Say", "again", "Start")};
    Heard();
    step->OpenState();
    EXPECT_EQ(Heard(), Lines{"Say again"});
    EXPECT_FALSE(log.Contains("run refused"));
}

class BottomMenuTest : public StepObjectTest {
protected:
    // Runs after the base constructor, so the step already exists. The configs list moons first
    // and the objects list rings first: pairing them by position would show the wrong object, so
    // the tests catch a match that is not made by name.
    BottomMenuTest() {
        Resource("Style-Default/OverlayCanvas.tpl.json",
                 eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources/Style-Default/OverlayCanvas.tpl.json")
                     .value_or(""));
        rings = Make("rings");
        moons = Make("moons");
        menu = step->gameObject()->AddComponent<SOBottomMenuGeneric>();
        menu->configs = {{"moons", "Moons"}, {"rings", "Rings"}};
        menu->objs = {eng::Ref(rings), eng::Ref(moons)};
    }
    ContextMenuManager* Manager() { return ContextMenuManager::Existing(); }
    eng::SceneObject* rings;
    eng::SceneObject* moons;
    SOBottomMenuGeneric* menu;
};

TEST_F(BottomMenuTest, OpenShowsTheMenuAndClicksTheFirstButton) {
    // The menu is made during the first frame and must then exist but stay hidden until the step
    // opens.
    Frames(1);
    ASSERT_TRUE(Manager());
    eng::SceneObject* m = Manager()->Menu("Step - moons");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "ContextMenu_Step - moons");
    EXPECT_FALSE(m->activeSelf());
    step->Open();
    EXPECT_TRUE(m->activeSelf());
    // Opening acts like a click on the first config, "moons": its button is marked, its object
    // shown and the other one hidden.
    EXPECT_EQ(Manager()->MarkedButton("Step - moons"), "moons");
    EXPECT_TRUE(moons->activeSelf());
    EXPECT_FALSE(rings->activeSelf());
    Manager()->Click("Step - moons", "rings");
    EXPECT_TRUE(rings->activeSelf());
    EXPECT_FALSE(moons->activeSelf());
    step->Close();
    EXPECT_FALSE(m->activeSelf());
    // An empty name means that no menu is shown.
    EXPECT_EQ(Manager()->shownMenu, "");
}

// Opened before its first frame, the menu is made at once; with no buttons nothing shows.
TEST_F(BottomMenuTest, EarlyOpenAndEmptyMenus) {
    step->Open();
    ASSERT_TRUE(Manager());
    EXPECT_EQ(Manager()->shownMenu, "Step - moons");
    EXPECT_FALSE(log.Contains("not created"));
    step->Close();

    // This menu has no configs, so opening its step must leave the shown menu empty.
    auto* bare = Step("bare", {});
    bare->gameObject()->AddComponent<SOBottomMenu>();
    Frames(1);
    bare->Open();
    EXPECT_EQ(Manager()->shownMenu, "");
    bare->Close();
}

class CameraColorTest : public StepObjectTest {
protected:
    // The camera is in place and has its color before the frame runs, because savedColor is
    // expected to hold that color as the one to fade back to.
    CameraColorTest() {
        auto* o = Make("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<eng::Camera>();
        cam->backgroundColor = eng::Color(0.1f, 0.2f, 0.3f, 1);
        fade = step->gameObject()->AddComponent<SOCameraColor>();
        fade->stepColor = eng::Color(0.7f, 0.35f, 0.9f, 1);
        Frames(1);
    }
    eng::Camera* cam;
    SOCameraColor* fade;
};

// One fade takes 25 frames. Red goes from 0.1 to 0.7, so the first frame adds 0.6 / 25 = 0.024 and
// gives 0.124. After 1 + 23 = 24 frames the target is not yet reached, and the 25th lands on it.
TEST_F(CameraColorTest, FadeEndsExactlyAfterTwentyFiveFrames) {
    const eng::Color start = cam->backgroundColor;
    EXPECT_EQ(fade->savedColor(), start);
    step->Open();
    EXPECT_EQ(cam->backgroundColor, start);  // i = 0 at once
    Frames(1);
    EXPECT_NEAR(cam->backgroundColor.r, 0.1f + 0.6f / 25, 1e-5f);
    Frames(23);
    EXPECT_NE(cam->backgroundColor, fade->stepColor);
    Frames(1);
    EXPECT_EQ(cam->backgroundColor, fade->stepColor);
    // Further frames must not carry the color past its target.
    Frames(5);
    EXPECT_EQ(cam->backgroundColor, fade->stepColor);

    // The way back takes 25 frames as well: not there after 24, there after one more.
    step->Close();
    Frames(24);
    EXPECT_NE(cam->backgroundColor, start);
    Frames(1);
    EXPECT_EQ(cam->backgroundColor, start);
}

// Closing in the middle of the opening fade stops it and fades from where it stood.
TEST_F(CameraColorTest, CloseStopsTheRunningFade) {
    const eng::Color start = cam->backgroundColor;
    step->Open();
    Frames(10);
    const eng::Color midway = cam->backgroundColor;
    step->Close();
    // The closing fade begins at the color of frame 10, without a jump, and still takes its full
    // 25 frames. An opening fade left running would write to the same background and pull it
    // towards the step color.
    EXPECT_EQ(cam->backgroundColor, midway);
    Frames(25);
    EXPECT_EQ(cam->backgroundColor, start);
}

}  // namespace
}  // namespace tomo::test
