/*
 * Checks a setup that holds back the entry of its dependents when the step is reached from a
 * listed step. StepSetupManager moves through a track of three steps, the recording setups note
 * their calls, and TakeCalls hands over the calls so far and empties the list, so each check sees
 * what happened since the one before. Frames of simulated time run the delay, which ends between
 * 0.9 and 1.1 seconds. The order of calls matters as much as their presence.
 */
#include <gtest/gtest.h>

#include "lessons/setups/state/actions/SSDelayedSetup.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

// Steps a, b, c of one track: a has h1; b has the delayed holder "slow" (dependent "dep") and
// then "after".
class DelayedSetup : public StateSetupTest {
protected:
    DelayedSetup() {
        UseTrack();
        Holder("h1", {"a"});
        eng::SceneObject* slowHolder = Holder("slow", {"b"});
        // Holder adds a recording setup, which is taken away so that "slow" records no calls of
        // its own and the lists show just what it does to "dep".
        eng::DestroyImmediate(slowHolder->GetComponent<RecordingSetup>());
        slow = slowHolder->AddComponent<SSDelayedSetup>();
        Holder("after", {"b"});
        dep = eng::SceneObject::Create("dep");
        dep->AddComponent<RecordingSetup>()->tag = "dep";
        slow->dependents = {eng::Ref(dep)};
        slow->stepsToTriggerSlowTransition = {"a"};
        // Step "a" has to be the last step before a test starts, since the delay depends on the
        // step that is left. Its own calls and log lines are then dropped.
        StepSetupManager::SelectStep("a");
        TakeCalls();
        log.Clear();
    }
    // Time passes in frames of 0.1 s. The small limit absorbs float remainders, so 0.9 runs nine
    // frames and not a tenth.
    void Wait(float seconds) {
        while (seconds > 0.001f) {
            Frames(1, 0.1f);
            seconds -= 0.1f;
        }
    }
    SSDelayedSetup* slow;
    eng::SceneObject* dep;
};

TEST_F(DelayedSetup, FromAListedStepTheDependentsEnterAfterTheDelay) {
    StepSetupManager::SelectStep("b");
    // The later holder enters at once; the delay holds back the dependents alone.
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "after.enter"}));
    EXPECT_TRUE(slow->waiting());
    Wait(0.9f);
    EXPECT_TRUE(TakeCalls().empty());
    Wait(0.2f);
    EXPECT_EQ(TakeCalls(), (Calls{"dep.enter"}));
    EXPECT_TRUE(slow->doneEntry);
    // Waiting on shows that the dependents are entered once and not again.
    Wait(2);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(DelayedSetup, FromAStepNotListedTheDependentsEnterInTheSameChangeBeforeLaterHolders) {
    slow->stepsToTriggerSlowTransition = {"c"};
    StepSetupManager::SelectStep("b");
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "dep.enter", "after.enter"}));
    EXPECT_FALSE(slow->waiting());
}

TEST_F(DelayedSetup, AlwaysTriggerWaitsWhateverTheStepBefore) {
    slow->stepsToTriggerSlowTransition.clear();
    slow->alwaysTrigger = true;
    StepSetupManager::SelectStep("b");
    EXPECT_TRUE(slow->waiting());
    Wait(1.1f);
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "after.enter", "dep.enter"}));
}

TEST_F(DelayedSetup, LeftWhileWaitingTheDependentsEnterAndLeaveAtOnceAndNeverLater) {
    StepSetupManager::SelectStep("b");
    Wait(0.5f);
    TakeCalls();
    StepSetupManager::SelectStep("c");  // forward: the interrupt waits for the next change
    // Leaving during the wait first enters the dependents and then exits them, so their exit
    // always follows an entry. The interrupt of h1 is the one left over from step "a".
    EXPECT_EQ(TakeCalls(), (Calls{"h1.interrupt", "dep.enter", "dep.exit", "after.exit"}));
    Wait(2);
    EXPECT_TRUE(TakeCalls().empty());
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"dep.interrupt", "after.interrupt", "h1.enter"}));
}

TEST_F(DelayedSetup, InterruptedFromWaitingEntersThenExitsThenInterrupts) {
    StepSetupManager::SelectStep("b");
    TakeCalls();
    StepSetupManager::SelectStep("a");  // backwards: exit and interrupt at once
    // The interrupts of step "b" come in the same change, after the exits of all its holders and
    // before "a" is entered.
    EXPECT_EQ(TakeCalls(), (Calls{"h1.interrupt", "dep.enter", "dep.exit", "after.exit", "dep.interrupt",
                                  "after.interrupt", "h1.enter"}));
}

TEST_F(DelayedSetup, TheWaitRunsForAnInactiveHolder) {
    slow->gameObject()->SetActive(false);
    StepSetupManager::SelectStep("b");
    EXPECT_TRUE(slow->waiting());
    Wait(1.1f);
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "after.enter", "dep.enter"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(DelayedSetup, LeavingTwiceLeavesTheDependentsOnce) {
    StepSetupManager::SelectStep("b");
    Wait(1.1f);
    TakeCalls();
    // The setup is called directly, without the manager, so the second exit reaches it and must
    // pass nothing on.
    slow->ExitStep();
    slow->ExitStep();
    EXPECT_EQ(TakeCalls(), (Calls{"dep.exit"}));
}

TEST_F(DelayedSetup, AnEntryWithoutALeavingStopsTheFirstWait) {
    StepSetupManager::SelectStep("b");
    Wait(0.5f);
    TakeCalls();
    // The side panel's link: the last step is "b" now, not a listed one, so no wait this time.
    StepSetupManager::ExecuteSSEnterOutsideCycle("b");
    EXPECT_EQ(TakeCalls(), (Calls{"dep.enter", "after.enter"}));
    EXPECT_FALSE(slow->waiting());
    // The first wait had about half a second left, so one more second would bring a second
    // "dep.enter" if it were still running.
    Wait(1);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(DelayedSetup, RefreshRefreshesTheDependentsWhetherOrNotTheWaitIsOver) {
    StepSetupManager::SelectStep("b");
    TakeCalls();
    StepSetupManager::SelectStep("b");
    // A refresh is recorded as an exit followed by an entry. The dependents get it at once,
    // although their delayed entry is still to come, and the wait goes on.
    EXPECT_EQ(TakeCalls(), (Calls{"h1.interrupt", "dep.exit", "dep.enter", "after.exit", "after.enter"}));
    EXPECT_TRUE(slow->waiting());
}

TEST_F(DelayedSetup, ADestroyedSetUpEndsItsWaitQuietly) {
    StepSetupManager::SelectStep("b");
    TakeCalls();
    eng::DestroyImmediate(slow);
    // This goes well past the delay: the dependents are never entered and no error is logged.
    Wait(1.5f);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace tomo::test
