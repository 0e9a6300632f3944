/*
 * Drives timelines in a small object tree and checks the window, the focus and what the tokens
 * hear. The fixture builds an inactive root with an event token spanning 0 to 10 and a logging
 * token; Make adds a timeline, sets its fields and only then activates the root, so nothing starts
 * with unset values. A window change reaches the tokens before the call returns, so many tests
 * check it without running a frame. Frames is needed for start-up work, fades and the
 * once-per-frame fixed updates. Tests with tokens of their own create them before Make, so that
 * the timeline can collect them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"
#include "kits/science/history/HistorySetups.h"
#include "kits/science/history/Timeline.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Records every window it is told.
class WindowLog : public TimeToken {
    TOMO_COMPONENT(WindowLog)
    struct Seen {
        float start, end, focus;
    };
    std::vector<Seen> seen;
    // Replaces the inherited reaction and only appends, so the entries stand in call order and
    // seen.back() is the latest window told.
    void CheckWindow(float start, float end, float focus) override { seen.push_back({start, end, focus}); }
};

TOMO_REGISTER(WindowLog, TimeToken)

namespace {

class TimelineTest : public eng::test::EngineTest {
protected:
    TimelineTest() {
        root = eng::SceneObject::Create("Timeline");
        // Inactive before any component is added: components below the root stay dormant until
        // Make switches it on.
        root->SetActive(false);
        eventObj = eng::SceneObject::Create("Event", root);
        token = eventObj->AddComponent<TimeToken>();
        token->startTime = 0;
        token->endTime = 10;
        logObj = eng::SceneObject::Create("Log", root);
        logger = logObj->AddComponent<WindowLog>();
    }
    // Call it once the tree is complete, since activating the root is its last step. The default
    // range of -3000 to 2000 is 5000 wide, which the proportion tests rely on.
    template <class T = Timeline>
    T* Make(float s, float e, float f, float min = -3000, float max = 2000) {
        T* t = root->AddComponent<T>();
        t->startWindow = s, t->endWindow = e, t->focusPoint = f, t->minTime = min, t->maxTime = max;
        root->SetActive(true);
        return t;
    }
    static void ExpectWindow(const Timeline& t, float s, float e, float f) {
        EXPECT_FLOAT_EQ(t.startWindow, s);
        EXPECT_FLOAT_EQ(t.endWindow, e);
        EXPECT_FLOAT_EQ(t.focusPoint, f);
    }

    // Plain pointers into the object tree; the fixture never deletes them.
    eng::SceneObject* root = nullptr;
    eng::SceneObject* eventObj = nullptr;
    eng::SceneObject* logObj = nullptr;
    TimeToken* token = nullptr;
    WindowLog* logger = nullptr;
};

TEST_F(TimelineTest, CollectsActiveTokensAndLeavesThemAloneAtStart) {
    // The two expected tokens are those of Event and Log, because WindowLog is itself a TimeToken.
    eng::SceneObject* off = eng::SceneObject::Create("Off", root);
    off->AddComponent<TimeToken>();
    off->SetActive(false);
    Timeline* t = Make(-500, 500, 0);
    Frames(1);
    ASSERT_EQ(t->tokens.size(), 2u);  // the inactive one is not collected
    EXPECT_TRUE(logger->seen.empty());
    EXPECT_TRUE(eventObj->activeSelf());
}

TEST_F(TimelineTest, InvertedWindowCollapsesOntoTheMovedEnd) {
    Timeline* t = Make(0, 20, 10);
    t->SetWindow(10, 5, 7);  // moveStart true at creation
    ExpectWindow(*t, 5, 5, 5);
    t->SetStart(1);  // now the start pushes the end
    t->SetWindow(10, 5, 7);
    ExpectWindow(*t, 10, 10, 10);
}

TEST_F(TimelineTest, FocusIsClampedAndUnchangedWindowTellsNoOne) {
    Timeline* t = Make(0, 20, 10);
    struct Case {
        float focus, expected;
    } cases[] = {{-5, 0}, {25, 20}, {7, 7}};
    for (const Case& c : cases) {
        t->SetWindow(0, 20, c.focus);
        EXPECT_FLOAT_EQ(t->focusPoint, c.expected) << c.focus;
    }
    // The last case already left the window at 0..20 with focus 7, so the repeated call changes
    // nothing and must add no log entry.
    const size_t told = logger->seen.size();
    t->SetWindow(0, 20, 7);
    EXPECT_EQ(logger->seen.size(), told);
}

// The token spans 0 to 10 and both ends count as inside: 10..20 touches it at 10 and -20..0 at 0,
// so both keep it on, while 10.5..30 and -5..-1 miss it and switch its object off.
TEST_F(TimelineTest, TokenMeetsClosedWindow) {
    Timeline* t = Make(-100, -50, -75);
    struct Case {
        float start, end;
        bool active;
    } cases[] = {{10, 20, true}, {-5, -1, false}, {-20, 0, true}, {10.5f, 30, false}, {-1, 5, true}};
    for (const Case& c : cases) {
        t->SetWindow(c.start, c.end, c.start);
        EXPECT_EQ(eventObj->activeSelf(), c.active) << c.start << ".." << c.end;
    }
}

TEST_F(TimelineTest, ProportionsOnTheRange) {
    Timeline* t = Make(-500, 500, 0);
    EXPECT_FLOAT_EQ(t->PropToAbs(0.5f), -500);
    EXPECT_FLOAT_EQ(t->AbsToProp(2000), 1);
    t->SetFocusProp(0.5f);
    ExpectWindow(*t, -500, 500, -500);
    t->SetWindowProp(0.2f, 0.6f);
    ExpectWindow(*t, -2000, 0, -1000);
    t->SetEndProp(0.1f);  // below the start: the start follows the end
    ExpectWindow(*t, -2500, -2500, -2500);
}

// With minimum and maximum both 7 there is no width to scale by, so proportions are taken as
// absolute values. The focus still goes to the middle: (0.5 + 0.75) / 2 = 0.625.
TEST_F(TimelineTest, ZeroRangePassesProportionsThrough) {
    Timeline* t = Make(0, 1, 0.5f, 7, 7);
    t->SetWindowProp(0.25f, 0.75f);
    ExpectWindow(*t, 0.25f, 0.75f, 0.5f);
    t->SetStartProp(0.5f);
    ExpectWindow(*t, 0.5f, 0.75f, 0.625f);
}

// The window is 100 wide, so focusing on -753 puts its ends 50 to either side.
TEST_F(TimelineTest, FocusOnKeepsWidth) {
    Timeline* t = Make(0, 100, 50);
    t->FocusOn(-753);
    ExpectWindow(*t, -803, -703, -753);
    t->SetWindowSpan(10, 30, true);
    ExpectWindow(*t, 10, 30, 20);
}

// Forty percent of 0..1000 is a window 400 wide, centred on the time and then pushed back into the
// range: time 50 would give -150..250 and becomes 0..400, time 990 would give 790..1190 and
// becomes 600..1000.
TEST_F(TimelineTest, ShifterStartsOnFirstFortyPercentAndPutsOnTime) {
    auto* t = Make<TimelineWindowShifter>(0, 0, 0, 0, 1000);
    Frames(1);
    ExpectWindow(*t, 0, 400, 200);
    ASSERT_FALSE(logger->seen.empty());  // the shifter tells every token at start
    struct Case {
        float time, s, e, f;
    } cases[] = {{500, 300, 700, 500}, {50, 0, 400, 200}, {990, 600, 1000, 800}};
    for (const Case& c : cases) {
        t->PutOnTime(c.time);
        EXPECT_FLOAT_EQ(t->startWindow, c.s) << c.time;
        EXPECT_FLOAT_EQ(t->endWindow, c.e) << c.time;
    }
    t->PutOnTime(50);
    EXPECT_FLOAT_EQ(t->focusPoint, 50);  // the focus is the time itself, inside the window
}

// A window 300 wide cannot fit into 0..100. Its end is held at the maximum, so the start lands at
// 100 - 300 = -200, below the minimum.
TEST_F(TimelineTest, ShifterWiderThanRangeStartsBelowMinimum) {
    auto* t = Make<TimelineWindowShifter>(0, 0, 0, 0, 100);
    Frames(1);
    t->SetWindow(0, 300, 0);
    t->PutOnTime(50);
    ExpectWindow(*t, -200, 100, 50);
}

TEST_F(TimelineTest, FixedUpdatesHearLastWindowOncePerFrame) {
    Timeline* t = Make(0, 10, 5);
    // Taking the logger out of the tokens leaves fixedUpdates as its one route; otherwise the
    // direct calls from SetWindow would be counted as well.
    t->tokens.clear();
    t->fixedUpdates.emplace_back(logger);
    Frames(1);
    ASSERT_EQ(logger->seen.size(), 1u);  // the first frame: the last-seen window starts at zero
    // Three changes before one frame: just the last, 5..6, is reported, and the quiet frame after
    // it reports nothing.
    t->SetWindow(1, 2, 1);
    t->SetWindow(3, 4, 3);
    t->SetWindow(5, 6, 5);
    Frames(1);
    ASSERT_EQ(logger->seen.size(), 2u);
    EXPECT_FLOAT_EQ(logger->seen.back().start, 5);
    Frames(1);
    EXPECT_EQ(logger->seen.size(), 2u);
}

// The pin's own scale of 2 is what the fade grows to and shrinks from. The object is switched off
// only after a shrink has run its course, and a window that meets 100..200 again switches it on at
// once, before any frame passes.
TEST_F(TimelineTest, FadeInGrowsAndShrinksWithoutSwitching) {
    eng::SceneObject* pin = eng::SceneObject::Create("Pin", root);
    pin->transform()->SetLocalScale({2, 2, 2});
    auto* fade = pin->AddComponent<TTFadeIn>();
    fade->startTime = 100;
    fade->endTime = 200;
    fade->deactivateSelf = true;
    Timeline* t = Make(0, 10, 5);
    Frames(1);
    EXPECT_EQ(pin->transform()->localScale(), eng::Vector3::zero);
    t->SetWindow(-10, -5, -5);  // shrink while collapsed: stays, own object stays on
    Frames(3);
    EXPECT_TRUE(pin->activeSelf());
    EXPECT_FLOAT_EQ(fade->transition(), 0);
    t->SetWindow(150, 160, 150);
    Frames(9, 0.1f / 3);  // 0.3 s
    EXPECT_NEAR(fade->transition(), 1, 1e-4);
    EXPECT_NEAR(pin->transform()->localScale().x, 2, 1e-3);
    t->SetWindow(300, 400, 300);
    Frames(10, 0.1f / 3);
    EXPECT_FALSE(pin->activeSelf());  // collapsed with deactivateSelf
    t->SetWindow(150, 160, 150);
    EXPECT_TRUE(pin->activeSelf());
}

// Slider and timeline can drive each other: the listener moves the window, and the window may
// write the slider back. The chain must end once FocusOn yields the window already in place, which
// allows at most one extra call.
TEST_F(TimelineTest, SliderLoopEndsOnUnchangedWindow) {
    eng::SceneObject* sliderObj = eng::SceneObject::Create("Slider", root);
    auto* slider = sliderObj->AddComponent<eng::Slider>();
    slider->minValue = -3000;
    slider->maxValue = 2000;
    auto* writer = sliderObj->AddComponent<TTUpdateSlider>();
    Timeline* t = Make(0, 100, 50);
    int calls = 0;
    slider->onValueChanged.AddListener(sliderObj, [&](float v) {
        ++calls;
        t->FocusOn(v);
    });
    slider->SetValue(-753);
    EXPECT_FLOAT_EQ(t->focusPoint, -753);
    EXPECT_FLOAT_EQ(slider->value(), -753);
    EXPECT_LE(calls, 2);
    (void)writer;
}

// The event's middle is (0 + 10) / 2 = 5 and the window keeps its width of 100, hence -45..55. The
// step is given the event but no timeline, so it has to find that itself.
TEST_F(TimelineTest, FocusEventStepCentresOnEvent) {
    Timeline* t = Make(0, 100, 50);
    eng::SceneObject* holder = eng::SceneObject::Create("Setup");
    auto* ss = holder->AddComponent<SSFocusEvent>();
    ss->eventHolder = eventObj;
    ss->EnterStep();
    ExpectWindow(*t, -45, 55, 5);
}

}  // namespace
}  // namespace tomo::test
