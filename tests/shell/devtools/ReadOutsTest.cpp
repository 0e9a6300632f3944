// The input, frame-rate and animation read-outs.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Overlay.h"
#include "shell/devtools/HUDDebugger.h"
#include "shell/devtools/HUDFPS.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class ReadOuts : public ShellTest {
protected:
    // Sets the messages before the first frame runs, then runs one so that the component has
    // started by the time a test feeds it input.
    HUDDebugger* Hud(const std::string& down = {}, const std::string& up = {}) {
        auto* h = eng::SceneObject::Create("Hud")->AddComponent<HUDDebugger>();
        h->defaultOnPressDownMessage = down;
        h->defaultOnPressUpMessage = up;
        Frames(1);
        return h;
    }
    // Counts whole-line matches, so a message logged on each frame instead of once gives a number
    // above 1.
    int Lines(const std::string& text) const {
        int n = 0;
        for (auto& e : log.entries()) n += e.text == text;
        return n;
    }
};

TEST_F(ReadOuts, PhonesReadTouchesAndTheTextOfEachNewPhase) {
    // The platform is chosen before the component exists. It decides whether touches or mouse
    // buttons are read; the desktop test below does the same.
    ASSERT_TRUE(eng::Device::SetPlatform("iOS"));
    HUDDebugger* h = Hud("finger down", "finger up");
    EXPECT_EQ(h->firstTouchPhase, "No touches");
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Began, {120, 80});
    Frames(1);
    EXPECT_EQ(h->firstTouchPhase, "Began");
    EXPECT_EQ(h->numberOfTouches, 1);
    EXPECT_EQ(h->currentMessage, "finger down");
    EXPECT_EQ(h->ReadOut(), "Phase: Began; Touches: 1\nPosition: (x: 120; y: 80); finger down");
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Ended, {120, 80});
    // Several frames pass so that the Ended touch can be seen and then be gone, leaving no touches
    // at all.
    Frames(3);
    // After the last finger lifts the read-out says so and keeps running.
    EXPECT_EQ(h->firstTouchPhase, "No touches");
    EXPECT_EQ(h->firstTouchPosition, eng::Vector3(0, 0, 0));
    // The finger was down and then up over several frames, yet the line was logged once: the text
    // goes out on a change of phase, not on each frame.
    EXPECT_EQ(Lines("finger down"), 1);
    // This finger has id 1, not 0, so the read-out must take the first touch present rather than
    // look for a fixed id.
    eng::Input::Feed().TouchEvent(1, eng::TouchPhase::Began, {5, 6});
    Frames(1);
    EXPECT_EQ(h->firstTouchPhase, "Began");
}

TEST_F(ReadOuts, DesktopsReadTheMouseButtons) {
    ASSERT_TRUE(eng::Device::SetPlatform("Linux"));
    HUDDebugger* h = Hud();
    eng::Input::Feed().PointerMove({300, 200});
    eng::Input::Feed().PointerButton(0, true);
    Frames(1);
    EXPECT_EQ(Lines("Mouse Left Button Down"), 1);
    // On a desktop the held buttons stand in for touches: one for the left button, two with the
    // right one added, none after both are released.
    EXPECT_EQ(h->numberOfTouches, 1);
    EXPECT_EQ(h->firstTouchPhase, "Pressed");
    EXPECT_EQ(h->firstTouchPosition, eng::Vector3(300, 200, 0));
    eng::Input::Feed().PointerButton(1, true);
    Frames(1);
    EXPECT_EQ(h->numberOfTouches, 2);
    EXPECT_EQ(Lines("Mouse Right Button Down"), 1);
    eng::Input::Feed().PointerButton(0, false);
    eng::Input::Feed().PointerButton(1, false);
    Frames(1);
    EXPECT_EQ(h->firstTouchPhase, "Not Pressed");
    EXPECT_EQ(h->numberOfTouches, 0);
}

TEST_F(ReadOuts, TheReadOutIsDrawnRightOfTheMiddleAndTheGenericTextsAtTheBottom) {
    // The odd width makes the rounding visible: 801 / 2 is cut to 400, and 400 + 80 gives 480,
    // where unrounded halves would give 480.5.
    eng::ui::SetScreenSize({801, 600});
    eng::SceneObject::Create("Hud")->AddComponent<HUDDebugger>()->defaultGenericMessage2 = "two";
    Frames(1);
    eng::ui::Overlay::Repaint({0, 0});
    const auto& c = eng::ui::Overlay::commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].rect, eng::Rect(480, 0, 300, 60));  // 801 / 2 in whole pixels, + 80
    EXPECT_EQ(c[1].text.substr(0, 7), "Phase: ");
    // The same column as the read-out, but at 600 - 60 = 540, so that its lower edge meets the
    // bottom of the screen.
    EXPECT_EQ(c[2].rect, eng::Rect(480, 540, 300, 60));
    // The first generic text is empty, but its line break is still drawn, so the second text keeps
    // its own line.
    EXPECT_EQ(c[3].text, "\ntwo");
}

TEST_F(ReadOuts, ASecondInstanceRemovesItselfAndTheFirstStays) {
    HUDDebugger* first = Hud("first");
    auto* fps = eng::SceneObject::Create("Fps")->AddComponent<HUDFPS>();
    Frames(1);
    eng::SceneObject* second = eng::SceneObject::Create("Hud2");
    second->AddComponent<HUDDebugger>();
    eng::SceneObject* fps2 = eng::SceneObject::Create("Fps2");
    fps2->AddComponent<HUDFPS>();
    // The second objects are destroyed during the frames below, so they are watched through Ref;
    // the raw pointers must not be used after that.
    eng::Ref<eng::SceneObject> secondRef(second), fps2Ref(fps2);
    Frames(2);
    EXPECT_FALSE(secondRef.alive());
    EXPECT_FALSE(fps2Ref.alive());
    EXPECT_EQ(first->gameObject()->name, HUDDebugger::objectName);
    EXPECT_EQ(fps->gameObject()->name, HUDFPS::objectName);
    EXPECT_TRUE(first->gameObject()->kept());
    EXPECT_TRUE(fps->gameObject()->kept());
}

TEST_F(ReadOuts, TheFrameRateIsTheMeanOverEachInterval) {
    auto* fps = eng::SceneObject::Create("Fps")->AddComponent<HUDFPS>();
    Frames(1);  // starts: the screen text is made and the interval begins
    // The three counters are set by hand so that the starting frame does not count towards the
    // first interval.
    fps->timeleft = fps->updateInterval;
    fps->accum = 0;
    fps->frames = 0;
    struct Case {
        float frameTime, timeScale;
        int count;
        const char* shown;
    };
    // A frame's rate is timeScale / frameTime: 1 / 0.125 is 8 and 0.5 / 0.25 is 2. Both cases add
    // up to 0.5 seconds of frame time, which closes the interval and refreshes the text.
    for (const Case& c : {Case{0.125f, 1, 4, "8.00 FPS"}, Case{0.25f, 0.5f, 2, "2.00 FPS"}}) {
        for (int i = 0; i < c.count; ++i) {
            // In the second case this also shows that closing an interval sets the frame count
            // back to 0.
            EXPECT_EQ(fps->frames, i);
            fps->Tick(0, 1);  // a frame of no duration is skipped, not added as infinity
            fps->Tick(c.frameTime, c.timeScale);
        }
        EXPECT_EQ(fps->currentFPS, c.shown);
        ASSERT_NE(fps->myText.get(), nullptr);
        EXPECT_EQ(fps->myText->text, c.shown);
    }
    // The mean is per frame: one frame at 4 FPS and two at 8 FPS.
    fps->Tick(0.25f, 1);
    fps->Tick(0.125f, 1);
    fps->Tick(0.125f, 1);
    // (4 + 8 + 8) / 3 is 6.67. Dividing the three frames by their 0.5 seconds would give 6.00
    // instead.
    EXPECT_EQ(fps->currentFPS, "6.67 FPS");
}

}  // namespace
}  // namespace tomo::test
