// The pedagogical press on a simulated clock (quarter-second frames).
#include <gtest/gtest.h>

#include "lessons/setups/view/SSClickPedagogicalPopup.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "tests/lessons/setups/view/ViewSetupsFixture.h"

namespace tomo::test {
namespace {

class PedagogicalPressTest : public ViewSetupTest {
protected:
    PedagogicalPressTest() {
        // The order matters: the manager must exist before it is fetched, and the step's triggers
        // must be listed before the step is announced, because a press only works on a button that
        // is showing.
        PopUpTriggerManager::StartUp();
        popups = PopUpTriggerManager::instance();
        popups->triggersByStep["a"] = {PopUpTrigger{"DIVE", "pedagogical"}};
        PopUpTriggerManager::StepWasSelected("a");
        press = Setup<SSClickPedagogicalPopup>("Press", {"a"});
    }
    // Whether the button was pressed since the last call.
    bool Pressed() {
        // openedTrigger holds just a name, so it is cleared after reading to make the next press
        // visible. Two presses between calls count as one.
        bool pressed = popups->openedTrigger == "DIVE";
        popups->openedTrigger.clear();
        return pressed;
    }
    // Four steps make one second at normal speed.
    void Step(int n) { Frames(n, 0.25f); }

    PopUpTriggerManager* popups = nullptr;
    SSClickPedagogicalPopup* press = nullptr;
};

TEST_F(PedagogicalPressTest, WithoutDelayThePressIsPartOfTheEntry) {
    press->EnterStep();
    EXPECT_TRUE(Pressed());
    EXPECT_TRUE(press->accessed());
    press->EnterStep();  // only at the first access
    EXPECT_FALSE(Pressed());
}

TEST_F(PedagogicalPressTest, TheDelayRunsOnScaledTime) {
    press->delayInSeconds = 1;
    press->EnterStep();
    EXPECT_FALSE(Pressed());
    // 0.75 s of the one-second delay; the next step completes it.
    Step(3);
    EXPECT_FALSE(Pressed());
    Step(1);
    EXPECT_TRUE(Pressed());
    EXPECT_FALSE(press->waiting());
    eng::Time::SetTimeScale(0.5f);  // half speed: the same delay takes two seconds
    // The press above used up the first access, so without this the second entry would not press
    // at all.
    press->onlyAtFirstAccess = false;
    press->EnterStep();
    // At half speed a step counts 0.125 s, so seven give 0.875 s and the eighth reaches the full
    // second.
    Step(7);
    EXPECT_FALSE(Pressed());
    Step(1);
    EXPECT_TRUE(Pressed());
}

TEST_F(PedagogicalPressTest, LeavingBeforeTheDelayCancelsAndTheNextEntryWaitsAgain) {
    press->delayInSeconds = 1;
    StepSetupManager::SelectStep("a");
    Step(2);
    StepSetupManager::SelectStep("b");
    StepSetupManager::SelectStep("c");  // the deferred interrupt is the base's: nothing
    Step(8);
    EXPECT_FALSE(Pressed());
    // A cancelled wait is not an access, which is why the next entry still presses although
    // onlyAtFirstAccess is left on.
    EXPECT_FALSE(press->accessed());
    StepSetupManager::SelectStep("a");
    Step(4);
    EXPECT_TRUE(Pressed());
}

TEST_F(PedagogicalPressTest, RefreshRestartsTheWait) {
    press->delayInSeconds = 1;
    press->EnterStep();
    Step(3);
    press->RefreshStep();
    // By now 1.5 s have passed since the entry but 0.75 s since the refresh, and only the latter
    // counts.
    Step(3);
    EXPECT_FALSE(Pressed());
    Step(1);
    EXPECT_TRUE(Pressed());
}

TEST_F(PedagogicalPressTest, EachOperationDuringTheWait) {
    struct Case {
        const char* name;
        void (StepSetupObj::*op)();
        bool pressedAtOneSecond;
    };
    press->delayInSeconds = 1;
    press->onlyAtFirstAccess = false;
    for (const Case& c : {Case{"interrupt", &StepSetupObj::InterruptStep, true}, Case{"exit", &StepSetupObj::ExitStep, false},
                          Case{"refresh", &StepSetupObj::RefreshStep, false}, Case{"enter", &StepSetupObj::EnterStep, false}}) {
        SCOPED_TRACE(c.name);
        press->EnterStep();
        // The operation comes at 0.5 s and the check at 1 s. Interrupt lets the wait run on, so
        // the press has happened; exit ends it; refresh and enter start it again, so just 0.5 s of
        // the new wait is over.
        Step(2);
        // Through a local: GCC 12's undefined-behaviour checker misreads `this` on a
        // member-function pointer call whose object is a fixture member (see ParticleControlTest).
        auto* const target = press;
        (target->*c.op)();
        Step(2);
        EXPECT_EQ(Pressed(), c.pressedAtOneSecond);
        // Ends a wait that refresh or enter restarted. The second of frames would bring out a
        // press still pending, and the bare Pressed() call discards it before the next row.
        press->ExitStep();
        Step(4);
        Pressed();
    }
}

TEST_F(PedagogicalPressTest, EveryAccessPressesWhenNotOnlyTheFirst) {
    press->onlyAtFirstAccess = false;
    for (int i = 0; i < 3; ++i) {
        press->EnterStep();
        EXPECT_TRUE(Pressed());
        press->ExitStep();
        // A repeated exit must not keep the next entry from pressing.
        press->ExitStep();
    }
}

TEST_F(PedagogicalPressTest, AHiddenButtonIsNotPressedYetTheAccessCounts) {
    // The empty step hides the button of step a, so the press has nothing to act on.
    PopUpTriggerManager::StepWasSelected("");
    press->EnterStep();
    EXPECT_FALSE(Pressed());
    EXPECT_TRUE(press->accessed());
}

TEST_F(PedagogicalPressTest, AnInactiveHolderStillWaitsAndPresses) {
    press->delayInSeconds = 0.5f;
    // The delay has to be counted without the holder being active; two steps are exactly its 0.5
    // s.
    press->gameObject()->SetActive(false);
    StepSetupManager::SelectStep("a");
    Step(2);
    EXPECT_TRUE(Pressed());
}

TEST_F(PedagogicalPressTest, ASetUpDestroyedDuringTheWaitPressesNothing) {
    press->delayInSeconds = 0.5f;
    press->EnterStep();
    // press dangles from here on, so the rest of the test looks only at the popup manager, for
    // twice the length of the delay.
    eng::DestroyImmediate(press->gameObject());
    Step(4);
    EXPECT_FALSE(Pressed());
}

}  // namespace
}  // namespace tomo::test
